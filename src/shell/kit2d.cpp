/*
 * Draws the shared 2D parts of the screens and holds the state they need between frames. Most
 * callers give layout units, which are multiplied by `ui_scale_x` and `ui_scale_y` here, while the
 * pointer and the particles are kept in window pixels. Text goes through `text_placement`, which
 * fits it to the window, then `record` and `print_at`. Particles enter a fixed pool through
 * `add_guiparticle`, and `render_guiparticles` both draws and ages them. Fading follows the same
 * pattern, as `draw_FadeRect` advances `fade_value` before drawing. Without a `gamefont`, text
 * measures zero and is not printed.
 */
#include "shell/kit2d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "character/itemdata.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/paths.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "story/tutorial.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/meshes.h"

namespace vdx {

g2::FontMgr* font_mgr = nullptr;
g2::Font* gamefont = nullptr;

std::array<GuiParticle, GUI_PARTICLE_COUNT> gui_particles;
float fade_value = 0;
bool fade_in = false;
std::array<sMouseText, 10> mouse_texts;
std::array<std::string, 4> tooltip_lines;
bool item_usable = false;
int32_t pointer_x = 0, pointer_y = 0;

// May be called again: the manager is reused and only the font is looked up anew. The shared font
// serves both when the file is absent and when `create_font` returns null.
void create_gamefont() {
  if (!font_mgr) font_mgr = new g2::FontMgr();
  gamefont = nullptr;
  const std::string path = find_nocase(app_path("Data\\Verfont.g2f"));
  if (file_exists(path)) gamefont = font_mgr->create_font("VerFont", path, 40);
  if (!gamefont) gamefont = font_mgr->shared_font("Latin", 40);
}

void release_gamefont() {
  // Cleared along with the manager, so that text calls made afterwards find no font and do
  // nothing.
  gamefont = nullptr;
  delete font_mgr;
  font_mgr = nullptr;
}

namespace {

float text_w(std::string_view text) {
  return gamefont ? gamefont->text_width(1.0f, text) : 0.0f;
}

void print_at(const TextPlacement& p, uint32_t color, std::string_view text) {
  if (gamefont) gamefont->print(p.x, p.y, p.scale_x, p.scale_y, color, text);
}

}  // namespace

// Computes position and scale without drawing. `x` has no effect on centred text, which is placed
// from the window's width alone.
TextPlacement text_placement(std::string_view text, bool centred, float x, float y, float size,
                             bool encyclopedia_shift) {
  const float sx = ui_scale_x, sy = ui_scale_y;
  // The width at scale 1, in pixels. The scale actually used is 2 * `size` times the UI scale, so
  // size 0.25 draws at half this width when the UI scale is 1.
  const int32_t w = static_cast<int32_t>(text_w(text));
  if (encyclopedia_shift && screen_state == SCREEN_CODEX && size < 0.2f)
    x -= size * (static_cast<float>(w) / 4.0f) * sx;
  TextPlacement p{x * sx, y * sy, 2 * size * sx, 2 * size * sy};
  // A line the layout's size would carry past the window's edge (our font is wider than the
  // one the sizes were chosen for) is made smaller until it ends inside, a margin short of it.
  const float win = static_cast<float>(g2::gfx::client_width());
  const float margin = text_margin * sx;
  // Centred text needs a margin on both sides; other text already starts at `p.x` and needs one
  // only on the right.
  const float room = centred ? win - 2 * margin : win - margin - p.x;
  const float wide = p.scale_x * static_cast<float>(w);
  // At UI scale 1 in a window 1024 wide, text at x 10 has room 1000. A width of 2500 at scale 0.5
  // needs 1250, so both scales shrink by 0.8 to 0.4 and the line ends at 1010. Text that starts
  // beyond the margin has no positive room and keeps its size, since the factor would otherwise be
  // zero or negative.
  if (w > 0 && room > 0 && wide > room) {
    p.scale_x *= room / wide;
    p.scale_y *= room / wide;
  }
  // Comes after the shrink because the start depends on the final scale.
  if (centred)
    p.x = static_cast<float>(g2::gfx::client_width() / 2) - p.scale_x * static_cast<float>(w / 2);
  return p;
}

namespace probe {
bool record_texts = false;
std::vector<std::string> texts;
std::vector<PlacedText> placed;
}  // namespace probe

namespace {
// Takes the placement after shrinking, so the stored box matches what is printed.
void record(std::string_view text, const TextPlacement& p) {
  if (!probe::record_texts) return;
  probe::texts.emplace_back(text);
  const float w = gamefont ? gamefont->text_width(p.scale_x, text) : 0.0f;
  const float h = gamefont ? gamefont->text_height(p.scale_y) : 0.0f;
  probe::placed.push_back({std::string(text), p.x, p.y, w, h});
}
}  // namespace

// White text, and the only caller that asks for the codex shift; `set_colortext` never moves its
// text that way.
void set_text(std::string_view text, bool centred, float x, float y, float size) {
  try {
    const TextPlacement p = text_placement(text, centred, x, y, size, true);
    record(text, p);
    print_at(p, 0xFFFFFFFFu, text);
  } catch (...) {
    log_error("Error set text");
  }
}

void set_colortext(std::string_view text, bool centred, float x, float y, float size,
                   uint32_t color) {
  try {
    const TextPlacement p = text_placement(text, centred, x, y, size, false);
    record(text, p);
    print_at(p, color, text);
  } catch (...) {
    log_error("Error set text");
  }
}

// Draws a frame from tiles of 32 layout units. Both points are the top left of a corner tile, so
// the box reaches one tile beyond `xto` and `yto`.
void draw_Border(int32_t x, int32_t y, int32_t xto, int32_t yto) {
  const float sx = ui_scale_x, sy = ui_scale_y;
  const int32_t tw = round_even32(32 * sx), th = round_even32(32 * sy);
  const int32_t X0 = round_even32(x * sx), Y0 = round_even32(y * sy);
  const int32_t X1 = round_even32(xto * sx), Y1 = round_even32(yto * sy);
  // A tile rounded to zero would keep the loops below from advancing and make the texture
  // fractions divide by zero.
  if (tw <= 0 || th <= 0) return;
  constexpr uint32_t c = 0xBBFFFFFFu;
  auto tex = [](int i) { return gui_textures[static_cast<size_t>(i)]; };
  auto piece = [&](int32_t px, int32_t py, int32_t w, int32_t h, int i) {
    // A cut piece shows the matching part of its picture, not a squeezed whole one.
    g2::render2d::Opts o;
    // A piece 4 pixels wide from a 32 pixel tile shows only the first 0.125 of the picture.
    o.u1 = static_cast<float>(w) / static_cast<float>(tw);
    o.v1 = static_cast<float>(h) / static_cast<float>(th);
    g2::render2d::draw_rect(float(px), float(py), float(w), float(h), c, tex(i), o);
  };
  piece(X0, Y0, tw, th, 56);
  piece(X1, Y0, tw, th, 57);
  piece(X0, Y1, tw, th, 54);
  piece(X1, Y1, tw, th, 55);
  // The fill starts one tile in and its last row and column are cut at the far edges. The pieces
  // are translucent, so an overlap would show as a denser strip.
  for (int32_t py = Y0 + th; py < Y1; py += th)
    for (int32_t px = X0 + tw; px < X1; px += tw)
      piece(px, py, std::min(tw, X1 - px), std::min(th, Y1 - py), 49);
  for (int32_t px = X0 + tw; px < X1; px += tw) {
    piece(px, Y0, std::min(tw, X1 - px), th, 53);
    piece(px, Y1, std::min(tw, X1 - px), th, 51);
  }
  for (int32_t py = Y0 + th; py < Y1; py += th) {
    piece(X0, py, tw, std::min(th, Y1 - py), 50);
    piece(X1, py, tw, std::min(th, Y1 - py), 52);
  }
}

void draw_ParticleBorder(int32_t x, int32_t y, int32_t xto, int32_t yto, int32_t numParticle) {
  // Counted down before the random exit, so the hint timer runs on every call, whether or not
  // sparks appear.
  tutorial_hint_timer -= static_cast<float>(frametime);
  if (Random(round_even32(frametime * 400)) != 0) return;
  const int32_t w = std::abs(xto - x), h = std::abs(yto - y);
  const int32_t n = Random((w + h) / 40);
  g2::Texture2D* tex = (numParticle >= 0 && numParticle < kParticleTextures)
                           ? particle_textures[static_cast<size_t>(numParticle)]
                           : nullptr;
  // The bound is inclusive, so a call that gets this far adds at least one spark even when `n` is
  // 0.
  for (int32_t k = 0; k <= n; ++k) {
    int32_t px = 0, py = 0;
    switch (Random(4)) {
      case 0: px = x + Random(w); py = y; break;
      case 1: px = x + Random(w); py = yto; break;
      case 2: px = x; py = y + Random(h); break;
      default: px = xto; py = y + Random(h); break;
    }
    add_guiparticle(tex, px * ui_scale_x, py * ui_scale_y);
  }
}

// Uses the first free slot, or by chance one whose life is past 10 and which has already faded
// out. When no slot qualifies, the new particle is dropped.
void add_guiparticle(g2::Texture2D* texture, float x, float y) {
  for (GuiParticle& p : gui_particles) {
    if (p.life == 0 || (p.life > 10 && Random(round_even32(frametime * 600)) == 0)) {
      p.x = x;
      p.y = y;
      // Starts above 0 because a life of exactly 0 marks a free slot.
      p.life = 1 + static_cast<float>(frametime);
      p.texture = texture;
      return;
    }
  }
}

// Draws each live particle and then ages it, so calling this twice in a frame doubles the speed.
void render_guiparticles() {
  g2::set_blend_mode(g2::BlendMode::Additive);
  for (int32_t i = 0; i < GUI_PARTICLE_COUNT; ++i) {
    GuiParticle& p = gui_particles[static_cast<size_t>(i)];
    if (p.life <= 0 || !p.texture) continue;
    // Alpha rises to 250 at life 5 and falls to 0 by life 10: life 2 gives 100 and life 7 gives
    // 150.
    int32_t a = p.life <= 5 ? std::min(250, round_even32(p.life * 50))
                            : std::max(0, 250 - 50 * round_even32(p.life - 5));
    // With alpha at most 250 this peaks at 255, so it fits the eight bits each colour channel gets
    // below.
    const uint32_t rgb = static_cast<uint32_t>(a / 2 + 130);
    const uint32_t c = (static_cast<uint32_t>(a) << 24) | (rgb << 16) | (rgb << 8) | rgb;
    // Size and speed come from the slot index, so neighbouring sparks differ without storing
    // anything more per particle.
    const float side = static_cast<float>(16 + i % 16);
    g2::render2d::draw_rect(p.x, p.y, side, side, c, p.texture);
    p.life += static_cast<float>(frametime) * static_cast<float>(8 + i % 4);
    // Set to exactly 0, the value `add_guiparticle` tests for.
    if (p.life > 11) p.life = 0;
  }
  g2::set_blend_mode(g2::BlendMode::Normal);
}

void clear_guiparticles() {
  for (GuiParticle& p : gui_particles) p.life = 0;
}

// Lays 16 by 16 tiles of 128 window pixels, not scaled with the UI, covering 2048 by 2048 from the
// top left corner.
void draw_Background() {
  try {
    if (!block_textures[1]) return;
    for (int ty = 0; ty < 16; ++ty)
      for (int tx = 0; tx < 16; ++tx)
        g2::render2d::draw_rect(tx * 128.0f, ty * 128.0f, 128, 128, 0xFFBBBBBBu,
                                block_textures[2]);
  } catch (...) {
    log_error("Error rendering background");
    g2::render::stop();
  }
}

float tooltip_column(float px) {
  float X = px + 40;
  float widest = 0;
  const size_t lines = screen_state == SCREEN_CHARACTER ? 1 : tooltip_lines.size();
  for (size_t i = 0; i < lines; ++i) widest = std::max(widest, text_w(tooltip_lines[i]));
  // Tooltip lines are drawn at size 0.25, which is half their width at scale 1. With px 900 and a
  // widest line of 400, the column would run from 940 to 1140, so it moves to 824.
  const float h = widest / 2;
  if (X + h > 1024) X = 1024 - h;
  return X;
}

namespace {

void draw_pointer() {
  // `cursormode` indexes `gui_textures` directly, so a value outside the table draws no pointer.
  if (cursormode < 0 || cursormode >= kGuiTextures) return;
  g2::Texture2D* t = gui_textures[static_cast<size_t>(cursormode)];
  if (!t) return;
  g2::render2d::draw_rect(float(pointer_x), float(pointer_y), float(t->width),
                          float(t->height), 0xFFFFFFFFu, t);
}

// Writes the name with the count behind it, as in "Name(3)". An id without an item definition
// leaves just the count in brackets.
void held_item_text(float px, float py) {
  if (cursor_item.count <= 0) return;
  const std::string name = valid_item_id(cursor_item.id) ? item_def(cursor_item.id).name.str()
                                                         : std::string();
  set_text(name + "(" + std::to_string(cursor_item.count) + ")", false, px + 20, py + 20,
           0.25f);
}

}  // namespace

void draw_mouse() {
  try {
    // Back to layout units, because the text calls multiply by the UI scale again. The mesh and
    // the pointer picture take the raw pixels instead.
    const float px = pointer_x / ui_scale_x, py = pointer_y / ui_scale_y;
    const uint8_t s = screen_state;
    // On these two screens a held item replaces both the pointer and the tooltip, hence the early
    // return. Ids of 5000 and above get the text but no mesh.
    if ((s == 17 || s == 29) && cursor_item.count > 0) {
      if (cursor_item.id < 5000)
        render_2dMesh(pointer_x, pointer_y, 0.6f, get_mesh(cursor_item.id, 0, 0), true, false,
                      cursor_item.id);
      held_item_text(px, py);
      if (npc_talk) set_text(hover_text, false, px + 20, py + 40, 0.2f);
      return;
    }
    if (s == 17 || s == 18 || s == 19 || s == 20 || s == 23 || s == 25 || s == 26 ||
        s == 29) {
      // The first line decides whether a tooltip shows at all; the others, and `hover_text`, are
      // skipped when it is empty.
      if (!tooltip_lines[0].empty()) {
        const float X = tooltip_column(px);
        set_text(tooltip_lines[0], false, X, py + 20, 0.25f);
        if (s != 18) {
          set_text(tooltip_lines[1], false, X, py + 40, 0.25f);
          set_colortext(tooltip_lines[2], false, X, py + 60, 0.25f, 0xFFFFBB00u);
          // The fourth line moves up into the third one's place when that is empty.
          const float y3 = tooltip_lines[2].empty() ? py + 60 : py + 80;
          set_colortext(tooltip_lines[3], false, X, y3, 0.25f,
                        item_usable ? 0xFF2200FFu : 0xFFFF2200u);
          // The extra texts start 20 units higher when the fourth line is empty. Each keeps the
          // row of its index, so an empty entry leaves a gap of 12 units.
          const float base = tooltip_lines[3].empty() ? py + 80 : py + 100;
          for (size_t i = 0; i < mouse_texts.size(); ++i)
            if (!mouse_texts[i].text.empty())
              set_colortext(mouse_texts[i].text, false, X, base + 12.0f * float(i), 0.2f,
                            mouse_texts[i].color);
        }
        if (npc_talk) set_text(hover_text, false, X, py - 20, 0.2f);
      }
      draw_pointer();
      return;
    }
    if (cursormode == 0) cursormode = 1;
    draw_pointer();
    held_item_text(px, py);
  } catch (...) {
    log_error("Error drawing mouse cursor");
  }
}

// A full fade takes 1.6 units of `dt` in either direction: a `dt` of 0.16 moves the value by 0.1.
// The clamps keep it within 0 and 1.
void advance_fade(float dt) {
  if (fade_in) {
    if (fade_value < 1) fade_value = std::min(1.0f, fade_value + dt / 1.6f);
  } else if (fade_value > 0) {
    fade_value = std::max(0.0f, fade_value - dt / 1.6f);
  }
}

void draw_FadeRect() {
  try {
    advance_fade(static_cast<float>(frametime));
    // Exactly 0 draws no veil at all. After `start_fadein` the step above has already lifted the
    // value, so the opening frame is nearly black; 0.25 gives an alpha of 191.
    if (fade_value > 0) {
      const uint32_t a = static_cast<uint32_t>(std::clamp(255.0f * (1 - fade_value), 0.0f, 255.0f));
      g2::primitives2d::draw_rect(0, 0, float(g2::gfx::client_width()),
                                  float(g2::gfx::client_height()), a << 24);
    }
  } catch (...) {
    log_error("Error rendering faderect");
  }
}

void start_fadein() {
  fade_value = 0;
  fade_in = true;
}

// Puts the drawing state and the test records back to their initial values but leaves the font and
// its manager loaded.
void reset_kit2d() {
  clear_guiparticles();
  for (GuiParticle& p : gui_particles) p = GuiParticle{};
  fade_value = 0;
  fade_in = false;
  for (sMouseText& m : mouse_texts) m = sMouseText{};
  for (std::string& t : tooltip_lines) t.clear();
  item_usable = false;
  pointer_x = pointer_y = 0;
  probe::record_texts = false;
  probe::texts.clear();
  probe::placed.clear();
}

}  // namespace vdx
