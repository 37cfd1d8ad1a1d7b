/*
 * Shows an illustrated catalogue of items, characters and spells on five pages, with a hint for
 * the entry under the mouse. Each page is a list of entries laid out in unscaled screen units; the
 * lists are built once, and drawing and mouse handling both walk them and apply the current scale,
 * so picture and hover zone come from the same data. list_page is the state they share.
 * start_Floracodex must come first, as it fills the text slots that the entries refer to by number
 * and adds the buttons that the click handler knows by index. The scene clock drives both the
 * timeout and the moving band on the last page.
 */
#include "story/codex.h"

#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "character/itemdata.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "engine/render.h"
#include "screens/hints.h"
#include "screens/menu.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "world/gameview.h"
#include "world/meshes.h"
#include "world/weather.h"

namespace vdx {

// The page being shown, 0 to 4. Its title is in text slot list_page + 1.
int32_t list_page = 0;

namespace {

// Both ends of a range are included and the ranges are joined in the order given: {170, 181} and
// {190, 191} give 12 + 2 = 14 ids.
std::vector<int32_t> ids(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  std::vector<int32_t> out;
  for (const auto& [a, b] : ranges)
    for (int32_t i = a; i <= b; ++i) out.push_back(i);
  return out;
}

struct ItemRow {
  int32_t y;
  std::vector<int32_t> items;
};

// The item pages, row by row, in slot order.
const std::array<std::vector<ItemRow>, 3>& item_pages() {
  // The position in a row decides the column, so inserting an id shifts all that follow it. The
  // longest rows hold 16 ids; the last frame then starts at 62 * 16 - 34 = 958 and ends at 1016.
  static const std::array<std::vector<ItemRow>, 3> pages = {{
      {{108, ids({{1, 16}})},
       {208, {17, 18, 19, 20, 21, 65, 150, 160}},
       {308, {20, 21, 25, 26, 27, 28, 123, 124, 125, 126}},
       {408, ids({{100, 115}})},
       {508, {120, 121, 122, 116, 129, 130, 131, 132, 133, 134, 135, 127, 140, 141, 142, 143}}},
      {{108, ids({{170, 181}, {190, 191}})},
       {208, ids({{200, 205}})},
       {308, ids({{1000, 1013}})},
       {408, ids({{1014, 1027}})},
       {508, ids({{1100, 1104}, {1120, 1125}})}},
      {{108, {2001, 2011, 2021, 2031, 2032, 2033, 2034, 2035, 2050, 1200}},
       {208, ids({{2100, 2104}, {2550, 2553}})},
       {308, ids({{2500, 2504}, {2510, 2518}})},
       {408, ids({{2800, 2810}, {2700, 2704}})},
       {508, ids({{2600, 2613}})}},
  }};
  return pages;
}

// `page` indexes item_pages directly and must be 0 to 2. Columns are 62 units apart and counted
// from 1, so the first frame starts at 28 and the second at 90, with 4 units between frames of 58.
std::vector<CodexEntry> build_item_page(int32_t page) {
  std::vector<CodexEntry> out;
  for (const ItemRow& row : item_pages()[size_t(page)]) {
    const float y = float(row.y);
    for (size_t i = 0; i < row.items.size(); ++i) {
      const int32_t id = row.items[i];
      const float k = float(i + 1);
      CodexEntry e;
      e.id = id;
      e.frame_x = 62 * k - 34, e.frame_y = y, e.frame_size = 58;
      e.icon_x = 62 * k - 46, e.icon_y = y, e.icon_scale = 0.8f;
      e.name_x = 62 * k - 16, e.name_y = y + 56, e.name_size = 0.16f;
      // Adjustments for single rows and ids on top of the regular grid. They test the row's y, so
      // changing a y in item_pages also means changing it here.
      if (page == 0) {
        if (row.y == 108 || row.y == 208) e.name_x = 62 * k - 20;
        if (row.y == 408) e.icon_x = 62 * k - 52;
        if (id == 127) e.name_x = 62 * k - 12;
        if (id == 16) e.variant = 1;
      } else if (page == 2) {
        if (row.y == 408) e.icon_y = 400;
        if (row.y == 508) e.icon_y = 506;
        // Has to follow the test for row 408: ids 2700 to 2704 stand in that row and would
        // otherwise keep its icon_y of 400 instead of 296.
        if (id >= 2700 && id <= 2704) e.icon_x = 62 * k - 80, e.icon_y = 296, e.icon_scale = 1.5f;
      }
      // Hover zones are 68 wide on a pitch of 62, so neighbours overlap by 6: slot 1 covers 28 to
      // 96 and slot 2 starts at 90. In the overlap codex_mouse_move lets the later entry win.
      e.zone_x0 = 62 * k - 34, e.zone_x1 = 62 * k + 34, e.zone_y = y + 10, e.zone_half = 48;
      out.push_back(e);
    }
  }
  return out;
}

// A run of portraits whose slots and name texts count up together: kinds[i] stands in slot
// first_slot + i and is named by text first_name + i. `desc` is the first of two consecutive
// description texts shared by the run.
struct PortraitRow {
  int32_t frame_y, portrait_y, hover_y, first_slot;
  std::vector<int32_t> kinds;
  int32_t first_name, desc;
};

// The second and third rows share one line on the screen and are split only because their
// descriptions differ: slots 1 to 7 use text 80, slots 8 to 10 use text 84. Kind 53, at i = 3,
// lands in slot 4 with its frame at x = 320 and name text 73.
std::vector<CodexEntry> build_portrait_page() {
  static const std::array<PortraitRow, 5> rows = {{
      {84, 90, 90, 1, ids({{0, 9}}), 20, 80},
      {224, 240, 250, 1, {50, 51, 10, 53, 54, 55, 56}, 70, 80},
      {224, 240, 250, 8, {100, 101, 102}, 77, 84},
      {364, 370, 400, 1, ids({{30, 39}}), 50, 82},
      {504, 510, 550, 1, ids({{40, 45}}), 60, 82},
  }};
  std::vector<CodexEntry> out;
  for (const PortraitRow& row : rows) {
    for (size_t i = 0; i < row.kinds.size(); ++i) {
      const float k = float(row.first_slot + int32_t(i));
      CodexEntry e;
      e.portrait = true;
      e.id = row.kinds[i];
      e.name_text = row.first_name + int32_t(i);
      e.desc_text = row.desc;
      e.frame_x = 100 * k - 80, e.frame_y = float(row.frame_y), e.frame_size = 90;
      e.icon_x = 100 * k - 60, e.icon_y = float(row.portrait_y), e.icon_scale = 0.7f;
      e.name_x = 100 * k - 60, e.name_y = float(row.frame_y + 96), e.name_size = 0.2f, e.name_gap = 16;
      e.zone_x0 = 100 * k - 80, e.zone_x1 = 100 * k, e.zone_y = float(row.hover_y), e.zone_half = 50;
      out.push_back(e);
    }
  }
  return out;
}

std::vector<CodexEntry> build_spell_page() {
  std::vector<CodexEntry> out;
  // Slots count from 1 at 100 units each. ix is subtracted from the slot's right edge while iy is
  // an absolute height: for slot 1 an ix of 68 puts the icon at x = 32, inside the frame that
  // starts at 20.
  auto add = [&](int32_t slot, int32_t id, float frame_y, float hover_y, float ix, float iy, float s) {
    const float k = float(slot);
    CodexEntry e;
    e.id = id;
    e.frame_x = 100 * k - 80, e.frame_y = frame_y, e.frame_size = 90;
    e.icon_x = 100 * k - ix, e.icon_y = iy, e.icon_scale = s;
    e.name_x = 100 * k - 60, e.name_y = frame_y + 96, e.name_size = 0.16f, e.name_gap = 16;
    e.zone_x0 = 100 * k - 80, e.zone_x1 = 100 * k, e.zone_y = hover_y, e.zone_half = 50;
    out.push_back(e);
  };
  for (int32_t s = 1; s <= 3; ++s) add(s, 3000 + s, 84, 90, 78, 94, 0.9f);
  for (int32_t s = 1; s <= 8; ++s) add(s, 3003 + s, 234, 250, 70, 250, 0.9f);
  add(1, 70, 384, 410, 68, 384, 1.0f);
  add(2, 71, 384, 410, 68, 384, 1.0f);
  add(3, 80, 384, 410, 74, 400, 0.9f);
  return out;
}

// Built on the first call and kept until the program ends. The entries hold no scaled values, so a
// change of the interface scale needs no rebuild.
const std::array<std::vector<CodexEntry>, 5>& pages() {
  static const std::array<std::vector<CodexEntry>, 5> p = {
      build_item_page(0), build_item_page(1), build_item_page(2), build_portrait_page(),
      build_spell_page()};
  return p;
}

float sx() { return ui_scale_x; }
float sy() { return ui_scale_y; }

void draw_frame(float x, float y, float size) {
  g2::render2d::draw_rect(x * sx(), y * sy(), size * sx(), size * sy(), 0xAAFFFFFFu, gui_textures[24]);
}

// A name may hold a separator; the part after it goes on a second line, name_gap below the first.
void draw_name(const std::string& name, const CodexEntry& e) {
  set_text(text_before_separator(name), false, e.name_x, e.name_y, e.name_size);
  set_text(text_after_separator(name), false, e.name_x, e.name_y + e.name_gap, e.name_size);
}

void draw_icon(int32_t id, float x, float y, float scale, int32_t variant) {
  render_2dMesh(round_even32(x * sx()), round_even32(y * sy()), scale, get_mesh(id, variant, variant), true,
                false, id);
  // The frames and names between the icons must not write the depth the next icon is tested
  // against: the icons share one clear.
  g2::set_depth_test(false);
}

// The range test comes before begin_icon_batch, so an invalid page does not open a batch that
// end_icon_batch would never close.
void draw_page(int32_t page) {
  if (page < 0 || page > 4) return;
  begin_icon_batch();
  for (const CodexEntry& e : pages()[size_t(page)]) {
    draw_frame(e.frame_x, e.frame_y, e.frame_size);
    if (e.portrait) {
      render_2dPortrait(round_even32(e.icon_x * sx()), round_even32(e.icon_y * sy()), e.icon_scale, e.id,
                        false, false);
      g2::set_depth_test(false);
      draw_name(screentexts[size_t(e.name_text)], e);
      continue;
    }
    draw_icon(e.id, e.icon_x, e.icon_y, e.icon_scale, e.variant);
    // This entry is made of two meshes. The entry does not store its slot, so it is recovered from
    // the frame: frame_x = 100 * k - 80, and a frame_x of 20 gives k = 1 and an x of 26 for the
    // second mesh.
    if (e.id == 70) {
      const float k = (e.frame_x + 80) / 100;
      render_2dMesh(round_even32((100 * k - 74) * sx()), round_even32(400 * sy()), 1.0f, object_meshes[75], true,
                    false, 70);
      g2::set_depth_test(false);
    }
    draw_name(item_def(e.id).name.str(), e);
  }
  if (page == 4) {
    set_text(screentexts[6], true, 0, 530, 0.2f);
    // The band of unique items slides left at 150 pixels a second.
    const float t = float(scene_time);
    const float w = float(g2::gfx::client_width());
    for (int32_t i = 0; i < 95; ++i) {
      // Higher numbers stand further left and so come in first: at time 0 item 94 is at 8544 -
      // 7520 = 1024 and item 0 at 8544, at scale 1. The speed is not scaled; at scale 1 item 0 has
      // left the screen after 8616 / 150, about 57 seconds, shortly before the 60-second timeout.
      const float x = 8544 * sx() - float(round_even32(80.0f * float(i) * sx() + 150 * t));
      // Must be `continue` and not `break`: the loop runs from right to left, so the items still
      // beyond the right edge come before the visible ones.
      if (x > w || x + 72 * sx() < 0) continue;
      g2::render2d::draw_rect(x, 548 * sy(), 72 * sx(), 72 * sy(), 0xAAFFFFFFu, gui_textures[24]);
      render_2dMesh(round_even32(x), round_even32(554 * sy()), 0.8f, get_mesh(4000 + i, 0, 0), true, false,
                    4000 + i);
      g2::set_depth_test(false);
    }
  }
  end_icon_batch();
}

void leave_codex() {
  hovered_button = -1;
  start_menu(false, true);
  reset_scene_clock();
  screen_state = SCREEN_MENU;
}

}  // namespace

// An invalid page gives a shared empty list, so callers can loop over the result without a check.
// The reference stays valid for the whole run.
const std::vector<CodexEntry>& codex_page(int32_t page) {
  static const std::vector<CodexEntry> none;
  return page >= 0 && page <= 4 ? pages()[size_t(page)] : none;
}

// Texts are filled before the buttons, which copy or read their labels from slots 10 and 11. The
// slot numbers are tied to the page tables: 20 to 29 and 50 to 79 are portrait names, 80 to 85 the
// description pairs.
void start_Floracodex() {
  reset_scene_clock();
  reset_buttons();
  screen_flags[0] = 0;
  static constexpr std::array<std::pair<int32_t, const char*>, 50> kTexts = {{
      {0, "Floracodex"},
      {1, "Ground, Materials, Bricks and Tiles"},
      {2, "Plants, Flowers & Crystals"},
      {3, "Tools, Weapons, Clothing & Armor"},
      {4, "Monsters and people"},
      {5, "Magic Spells and Traps and Defense"},
      {6, "Enchanted stuff to find"},
      {10, "Main Menu"},
      {11, "Next"},
      {20, "Spikey"}, {21, "Bat"}, {22, "Mummy"}, {23, "Skully Fish"}, {24, "Bigbee"},
      {25, "Spidy"}, {26, "Blob"}, {27, "Flydemon"}, {28, "Spikey"}, {29, "Bullfrog"},
      {50, "Igor, Blacksmith"}, {51, "A Merchant"}, {52, "Toby, Tanner"}, {53, "Nicola, Healer"},
      {54, "A Knight"}, {55, "Kevin, Goldsmith"}, {56, "Arthus, Skyking"}, {57, "Damian, Underking"},
      {58, "Arn, Wizard"}, {59, "Roman, Wizard"},
      {60, "Tobb the miner"}, {61, "A witch"}, {62, "A cook"}, {63, "Arena Anouncer"},
      {64, "Hotel Keeper"}, {65, "Alchemist"},
      {70, "Stoney"}, {71, "Skeleton"}, {72, "Elemental"}, {73, "Goblin"}, {74, "Icegoblin"},
      {75, "Dwarfgoblin"}, {76, "Sauriman"}, {77, "Rocky"}, {78, "Woody"}, {79, "Icer"},
      {80, "Hostile monster"}, {81, "Fight it or run away from it"},
      {82, "A character you can meet in the game."},
      {83, "Talks to you, maybe trades with you, maybe have a quest for you. "},
      {84, "Hostile Boss Monster."},
  }};
  for (const auto& [i, t] : kTexts) screentexts[size_t(i)] = translate(t);
  // Second line of the pair that starts at slot 84; codex_mouse_move reads desc_text + 1.
  screentexts[85] = translate("You will get quest items or magical items and awards for defeating a boss.");
  // The order of these two calls matters: codex_mouse_down takes button 0 as the way back to the
  // menu and button 1 as Next.
  add_button(screentexts[10], -1, false, 0, 0, 0, 430, 630, 0, 0.6f, 0.6f, true);
  add_button(screentexts[11], -1, false, 0, 0, 0, 760, 630, 0, 0.6f, 0.6f, true);
  list_page = 0;
  hovered_button = -1;
}

void do_Floracodex() {
  const double t = scene_time;
  // The time limit is 60 seconds, or 30 with screen_flags[2] set. It applies to each page
  // separately, because turning a page restarts the scene clock. This exit returns before anything
  // is drawn.
  if (g2::key_held(keytable[KEY_ESC]) || t > 60 || (screen_flags[2] && t > 30)) {
    quit_request = false;
    paused = false;
    reset_scene_clock();
    start_menu(false, true);
    screen_state = SCREEN_MENU;
    return;
  }
  // Declared outside the try so that the handler can tell whether a render pass was begun and may
  // need stopping.
  bool started = false;
  try {
    // Starts the fade once per visit; start_Floracodex clears the flag, and the fade waits while a
    // screen change is still going on.
    if (!screen_flags[0] && !changing_screen) {
      screen_flags[0] = 1;
      start_fadein();
    }
    if (!g2::render::can_render()) {
      log_error("Can not render in Floracodex");
      return;
    }
    g2::gfx::clear(true, sky_color, true, 1.0f, true);
    started = g2::render::start();
    draw_Background();
    render_buttons(gamefont);
    set_text(screentexts[0], false, 20, 16, 0.5f);
    set_text(screentexts[size_t(std::clamp(list_page, 0, 4) + 1)], false, 400, 16, 0.3f);
    if (cfg_fps) {
      set_text("FPS: " + std::to_string(current_fps()), false, 10, 120, 0.2f);
      set_text("Avg: " + std::to_string(fps_average), false, 10, 134, 0.2f);
    }
    draw_page(list_page);
    render_guiparticles();
    draw_Hint(msg_line1);
    draw_mouse();
    // Drawn after the page, the hint and the mouse, so that the fade lies over them too.
    draw_FadeRect();
    capture_keys();
    if (started) g2::render::stop();
    // Cleared before present, so an exception thrown there does not lead the handler to stop the
    // pass a second time.
    started = false;
    g2::render::present();
  } catch (const std::exception&) {
    if (started && g2::render::in_pass()) g2::render::stop();
    log_error("Do_Floracodex");
  }
}

// The texts are cleared first, so a mouse outside all zones leaves no old hint behind. The loop
// does not stop at a hit: where zones meet or overlap, the last matching entry sets the texts.
void codex_mouse_move(int32_t x, int32_t y) {
  msg_line1.clear();
  msg_line2.clear();
  tooltip_lines[0].clear();
  const float px = float(x), py = float(y);
  for (const CodexEntry& e : codex_page(list_page)) {
    if (px < e.zone_x0 * sx() || px > e.zone_x1 * sx()) continue;
    if (std::fabs(py - float(round_even32(e.zone_y * sy()))) >= e.zone_half) continue;
    if (e.portrait) {
      tooltip_lines[0] = screentexts[size_t(e.name_text)];
      msg_line1 = screentexts[size_t(e.desc_text)];
      msg_line2 = screentexts[size_t(e.desc_text + 1)];
    } else {
      const TItemData& d = item_def(e.id);
      tooltip_lines[0] = d.name.str();
      msg_line1 = d.desc1.str();
      msg_line2 = d.desc2.str();
    }
  }
}

// Any other hovered_button value is ignored. Next wraps from page 4 to 0, and restarting the clock
// gives the new page its full time limit and starts the band of the last page from the beginning.
void codex_mouse_down() {
  if (hovered_button == 0) {
    leave_codex();
  } else if (hovered_button == 1) {
    hovered_button = -1;
    list_page = list_page >= 4 ? 0 : list_page + 1;
    reset_scene_clock();
  }
}

void reset_codex() { list_page = 0; }

}  // namespace vdx
