#pragma once
// The 2D kit every screen draws with, in the 1024 x 768 layout: texts, framed boxes, sparks
// along a box, the tiled background, the pointer with the held item and the tooltip, and the
// fade from black that opens each screen. None of it clears or presents.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/render.h"

namespace vdx {

extern g2::FontMgr* font_mgr;
extern g2::Font* gamefont;
// The game font from the program folder, else the shared "Latin" font at size 40.
void create_gamefont();
void release_gamefont();

struct GuiParticle {
  float x = 0, y = 0;  // window pixels
  float life = 0;      // 0 = free slot
  g2::Texture2D* texture = nullptr;
};
constexpr int32_t GUI_PARTICLE_COUNT = 200;
extern std::array<GuiParticle, GUI_PARTICLE_COUNT> gui_particles;

extern float fade_value;  // 1 = no veil
extern bool fade_in;

struct sMouseText {
  std::string text;
  uint32_t color = 0;
};
extern std::array<sMouseText, 10> mouse_texts;
extern std::array<std::string, 4> tooltip_lines;
extern bool item_usable;
// The pointer in window client pixels, as the last mouse move left it.
extern int32_t pointer_x, pointer_y;

void set_text(std::string_view text, bool centred, float x, float y, float size);
void set_colortext(std::string_view text, bool centred, float x, float y, float size,
                   uint32_t color);
// Where set_text puts a text and how large, in window pixels (tests and the drawing share it).
struct TextPlacement {
  float x, y, scale_x, scale_y;
};
TextPlacement text_placement(std::string_view text, bool centred, float x, float y, float size,
                             bool encyclopedia_shift);
// A line that would pass the window's edge is made smaller so that it ends this far inside
// (layout units).
constexpr float text_margin = 14.0f;

void draw_Border(int32_t x, int32_t y, int32_t xto, int32_t yto);
void draw_ParticleBorder(int32_t x, int32_t y, int32_t xto, int32_t yto, int32_t numParticle);
void add_guiparticle(g2::Texture2D* texture, float x, float y);
void render_guiparticles();
void clear_guiparticles();
void draw_Background();
void draw_mouse();
// The tooltip column: px + 40, moved left so the widest line ends at layout x 1024.
float tooltip_column(float px);
void draw_FadeRect();
// The fade's step without drawing (draw_FadeRect runs it).
void advance_fade(float dt);
void start_fadein();

void reset_kit2d();

namespace probe {
// Tests: while set, every text drawn through set_text and set_colortext is added to `texts`,
// and to `placed` with the box it covers in window pixels (from the game font).
extern bool record_texts;
extern std::vector<std::string> texts;
struct PlacedText {
  std::string text;
  float x, y, w, h;
};
extern std::vector<PlacedText> placed;
}  // namespace probe

}  // namespace vdx
