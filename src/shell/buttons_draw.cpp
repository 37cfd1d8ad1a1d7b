// Drawing the button table: the glow and frame pictures, then the caption in one or two lines.
#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/startup.h"
#include "world/gameview.h"

namespace vdx {

namespace {
// Width at size 1, which callers multiply by their own factor; without a font it is 0, so a
// caption starts at its column.
float width1(g2::Font* font, std::string_view text) {
  return font ? font->text_width(1.0f, text) : 0.0f;
}
}  // namespace

// The index is used unchecked, so it must lie within the table.
CaptionPlacement caption_placement(int32_t i, int32_t line, g2::Font* font) {
  const RButton& b = buttons[static_cast<size_t>(i)];
  const std::string& text = line == 0 ? b.sCaption : b.sCaption2;
  const float s = b.scale;
  // This size already includes ui_scale_x, unlike the plain layout's size below, so the two must
  // be printed differently.
  if (b.nIcon != -1) return {b.x + 102, b.y + (line == 0 ? 40.0f : 58.0f), 0.35f * s * ui_scale_x};
  const bool two = !b.sCaption2.empty();
  const CaptionLayout l = caption_layout(b.sCaption.size(), two);
  float k = l.k, w = l.w, drop = 0;
  // Our font is wider and taller than the one these sizes were chosen for: a caption that
  // would run out of its button, or two lines that would touch, get a smaller size, centred
  // where the larger one was.
  if (font) {
    // f is the shrink factor. The wider line decides, so the separate calls for both lines agree
    // on one size: at k 0.55 a width of 400 needs 220, and f becomes 200 / 220, about 0.91. The
    // height is then measured at that reduced size, because the narrower text may already fit
    // between the rows. Rows 32 and 58 leave 1.15 x 26 = 29.9 units.
    float f = 1;
    const float widest = std::max(width1(font, b.sCaption), width1(font, b.sCaption2));
    if (widest * k > caption_room) f = caption_room / (widest * k);
    const float tall = font->text_height(k * f);
    if (two && tall > caption_line_room * (l.row2 - l.row1))
      f *= caption_line_room * (l.row2 - l.row1) / tall;
    if (f < 1) {
      drop = (font->text_height(k) - font->text_height(k * f)) / 2;
      k *= f;
      w *= f;
    }
  }
  // Centres the text on column cx using w rather than k, which is why both were shrunk together.
  // At scale 1 with cx 140, w 0.65 and a text width of 200, the left edge is b.x + 140 - 65.
  const float left = b.x + l.cx * s - s * (width1(font, text) / 2) * w;
  return {left, b.y + ((line == 0 ? l.row1 : l.row2) + drop) * s, k * s};
}

// Takes layout units and applies the layout scales itself. A failure is caught here, so it costs
// one caption and the remaining buttons are still drawn.
void print_button_text(std::string_view text, g2::Font* font, bool hovered, bool enabled,
                       float size, float y, float x) {
  try {
    if (font && !text.empty())
      font->print(x * ui_scale_x, y * ui_scale_y, size * ui_scale_x, size * ui_scale_y,
                  button_text_color(hovered, enabled), text);
  } catch (...) {
    write_errorlog("Error set text");
  }
}

void render_buttons(g2::Font* font) {
  try {
    // Asked once before the loop, since one hint button anywhere in the table hides the others,
    // including those before it.
    const bool hint_only = hint_button_shown();
    const float sx = ui_scale_x, sy = ui_scale_y;
    for (int32_t i = 0; i < button_count && i < BUTTON_MAX; ++i) {
      const RButton& b = buttons[static_cast<size_t>(i)];
      if (!b.bolVisible) continue;
      if (hint_only && b.stext != close_hint_caption) continue;
      const float s = b.scale;
      const float X = b.x * sx, Y = b.y * sy, W = 256 * s * sx, H = 128 * s * sy;
      const bool hovered = i == hovered_button;
      g2::render2d::Opts o;
      if (b.nIcon == -1) {
        if (b.bolenabled) {
          // The glow goes down first and the picture over it at 0.9 scale; a disabled button gets
          // no glow, only a darker tint.
          g2::render2d::draw_rect(X, Y, W, H, b.colbutton, button_texture_lit);
          o.scale_x = o.scale_y = 0.9f;
          g2::render2d::draw_rect(X, Y, W, H, 0xAAFFFFFFu, button_texture, o);
        } else {
          g2::render2d::draw_rect(X, Y, W, H, 0xAA444444u, button_texture);
        }
        for (int32_t line = 0; line < 2; ++line) {
          const std::string& text = line == 0 ? b.sCaption : b.sCaption2;
          if (text.empty()) continue;
          const CaptionPlacement p = caption_placement(i, line, font);
          print_button_text(text, font, hovered, b.bolenabled, p.size, p.y, p.x);
        }
      } else {
        const float w0 = 256, h0 = 128;
        if (b.bolenabled) {
          o.scale_x = 1.1f;
          o.scale_y = 1.1f;
          g2::render2d::draw_rect(X, Y, w0 * s * sx, h0 * s * sy, b.colbutton,
                                  upgrade_button_shadow, o);
          g2::render2d::draw_rect(X, Y, w0 * s * sx, h0 * s * sy, 0xAAFFFFFFu,
                                  upgrade_button_texture);
        } else {
          g2::render2d::draw_rect(X, Y, w0 * s * sx, h0 * s, 0xAA444444u,
                                  upgrade_button_texture);
        }
        for (int32_t line = 0; line < 2; ++line) {
          const std::string& text = line == 0 ? b.sCaption : b.sCaption2;
          if (text.empty()) continue;
          const CaptionPlacement p = caption_placement(i, line, font);
          // The framed layout's size already carries the layout scale.
          if (font)
            font->print(p.x * sx, p.y * sy, p.size, p.size,
                        button_text_color(hovered, b.bolenabled), text);
        }
      }
    }
  } catch (const std::exception& e) {
    write_errorlog(std::string("Error rendering buttons ") + exception_text(e));
  } catch (...) {
    write_errorlog("Error rendering buttons ");
  }
}

}  // namespace vdx
