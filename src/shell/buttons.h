#pragma once
// The on-screen buttons of the open screen and the screen's translated texts. A screen's
// set-up empties the table and adds its buttons; each update slides and fades them; the
// mouse-move handler asks which one is under the pointer. Positions are in the 1024 x 768
// layout.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace g2 {
class Font;
}

namespace vdx {

struct RButton {
  float x = 0, y = 0, z = 0;        // top-left corner; z is carried along
  float xto = 0, yto = 0, zto = 0;  // where it slides to
  float scale = 0;                  // covers 256 x 128 x scale layout pixels
  float scaleto = 0;
  float cola = 0;                   // glow alpha 0..255
  std::string sCaption, sCaption2;  // the caption's lines (the second empty for one line)
  std::string stext;                // the caption as added
  int32_t nIcon = -1;               // -1 plain text button, else the framed layout
  uint8_t bolSplit = 0;
  uint8_t bolenabled = 0;
  uint8_t bolVisible = 0;
  uint32_t colbutton = 0;           // glow colour, alpha = round(cola)
  uint32_t colbuttonto = 0;         // target glow colour
};

constexpr int32_t BUTTON_MAX = 20;
constexpr int32_t SCREENTEXT_COUNT = 506;

extern std::array<RButton, BUTTON_MAX> buttons;
extern int32_t button_count;
extern uint32_t button_color;          // 0x88888888 after reset_buttons
extern int32_t hovered_button;         // -1 none
extern int32_t last_hovered_button;    // the last one that played the hover sound
extern std::array<std::string, SCREENTEXT_COUNT> screentexts;
// Screen text i; an empty text outside the table.
const std::string& screentext(int32_t i);

void reset_buttons();
// Appends a button; scaleto is taken from scale (the argument is not used). A 21st button is
// refused with a log line.
void add_button(std::string_view caption, int32_t nIcon, bool bolSplit, float x, float y,
                float z, float xto, float yto, float zto, float scale, float scaleto,
                bool bolenabled);
void enable_button(int32_t index, bool enabled);
void show_button(int32_t index, bool visible);
void set_button_caption(int32_t index, std::string_view caption, bool split);
// Takes the open hint's close button out of the table.
void remove_hint_button();
// Two lines: split at a "." or blank from the middle on, else at the first blank.
void split_caption(std::string_view caption, std::string& line1, std::string& line2);

// Per update: glow fade, then slide and scale toward the targets.
void Move_Buttons(float dt);
void set_fadebutton(float dt);
// The hover test at a pointer position in window pixels; the first hit wins and a change of
// button plays effect 16.
void buttons_mouse_move(float mx, float my);
// The hover zone of button i (ignores the enabled and visible flags).
bool button_zone_hit(int32_t i, float mx, float my);

// True when an open first-visit hint's close button is in the table: then only such buttons
// are drawn.
bool hint_button_shown();
// How a plain button's caption is laid out, by the length of its first line: size factor k,
// column cx, width factor w and the rows of one or two lines (times the button's scale).
struct CaptionLayout {
  float k, cx, w;
  float row1, row2;
};
CaptionLayout caption_layout(size_t first_line_length, bool two_lines);
// Room for a caption, in the units of the 256 x 128 button picture: its width, and the part
// of the distance between two rows that a line may be tall.
constexpr float caption_room = 200.0f;
constexpr float caption_line_room = 1.15f;
// The colour of a caption line: hovered, else enabled, else greyed out.
uint32_t button_text_color(bool hovered, bool enabled);

// Where a caption line of button i is printed, in layout units: left edge x, top y and the
// size it is printed at (plain buttons: window glyph scale = size x the layout scales).
struct CaptionPlacement {
  float x, y, size;
};
CaptionPlacement caption_placement(int32_t i, int32_t line, g2::Font* font);
// Draws every visible button with its caption in the font.
void render_buttons(g2::Font* font);
void print_button_text(std::string_view text, g2::Font* font, bool hovered, bool enabled,
                       float size, float y, float x);

// Empties the table, the hover state and the screen texts (tests).
void reset_buttons_state();

}  // namespace vdx
