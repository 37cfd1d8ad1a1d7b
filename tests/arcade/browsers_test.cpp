// The file and blueprint browsers on a started shell: what they list, where they draw each
// name, what a click there selects, and what their buttons do with the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../screens/menu_fixture.h"
#include "actors/player.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "shell/overlays.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/kit2d.h"
#include "story/codex.h"
#include "support/http_peer.h"
#include "world/browsers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/worldfiles.h"

namespace vdx::test {
namespace {

namespace fs = std::filesystem;

// A blueprint of one column of stone, `rows` high.
std::string blueprint_bytes(int32_t rows) {
  blueprint = {};
  for (int32_t j = 0; j < rows; ++j) blueprint.front[size_t(j)] = 5;
  const std::vector<uint8_t> img = blueprint_image();
  blueprint = {};
  return std::string(img.begin(), img.end());
}

class Browsers : public Menu {
 protected:
  // The shipped blueprints are not this test's: it starts with an empty folder.
  void SetUp() override {
    Menu::SetUp();
    fs::remove_all(g.dir.file("Buildings"));
    fs::create_directories(g.dir.file("Buildings"));
  }
  void add(const std::string& rel) { write_file(g.dir.file(rel), "x"); }
  void add_blueprint(const std::string& name, bool picture = false) {
    write_file(g.dir.file("Buildings/" + name + ".bui"), blueprint_bytes(3));
    if (picture) add("Buildings/" + name + ".jpg");
  }
  std::vector<std::string> listed() const {
    return {screentexts.begin(), screentexts.begin() + file_count};
  }
  // The blueprint browser as the extras page or the L key opens it.
  void open_buildings(uint8_t from) {
    last_name = "*.bui";
    readfiles();
    prev_screen = from;
    start_showBuildings();
    screen_state = SCREEN_BUILDINGS;
    settle();
  }
  // One frame with its texts recorded; the placed box of `text`, or nullptr.
  void draw_frame() {
    probe::record_texts = true;
    probe::placed.clear();
    g.tick(0.02);
    probe::record_texts = false;
  }
  const probe::PlacedText* placed(const std::string& text) const {
    for (const auto& p : probe::placed)
      if (p.text == text) return &p;
    return nullptr;
  }
  void click_text(const std::string& text) {
    const probe::PlacedText* p = placed(text);
    ASSERT_NE(p, nullptr) << text << " is not drawn";
    click(int(p->x + 4), int(p->y + p->h / 2));
  }
  void esc() {
    g.key_down(27, 1);
    g.tick(0.02);
    g.key_up(27, 1);
    g.tick(0.02);
  }
  uint64_t quads_of_a_frame() {
    g2::gfx::reset_stats();
    g.tick(0.02);
    return g2::gfx::stats().quads;
  }
};

TEST_F(Browsers, EachPatternListsItsFolderRegularFilesOnlyInNameOrder) {
  struct Case {
    const char* pattern;
    std::vector<std::string> files;  // a trailing '/' makes a folder
    std::vector<std::string> want;
  } cases[] = {
      {"", {}, {}},  // no folder at all
      {"*.bui", {"Buildings/"}, {}},
      {"", {"Worlds/b.lev", "Worlds/A.lev", "Worlds/c.LEV", "Worlds/d.txt", "Worlds/e.lev/",
            "Worlds/f.lev.bak", "Worlds/my.level.lev", "Worlds/.lev", "Worlds/Vale.le2"},
       {"A.lev", "b.lev", "c.LEV", "my.level.lev"}},
      {"*.bui", {"Buildings/Tower.bui", "Buildings/Tower.jpg", "Buildings/HUT.BUI", "hut.bui"},
       {"HUT.BUI", "Tower.bui"}},
      {"*.sav", {"Character/ADA.sav", "Character/ADA.slo", "BOB.sav"}, {"ADA.sav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    for (const char* d : {"Worlds", "Buildings", "Character"}) fs::remove_all(g.dir.file(d));
    for (const std::string& f : c.files) {
      if (f.back() == '/') fs::create_directories(g.dir.file(f));
      else add(f);
    }
    last_name = c.pattern;
    readfiles();
    EXPECT_EQ(listed(), c.want);
    EXPECT_EQ(screentexts[500], "Select a file to save");
    EXPECT_EQ(screentexts[503], "Done");
  }
}

TEST_F(Browsers, FiveHundredOfMoreFilesAreListedTheFirstInNameOrder) {
  for (int i = 500; i >= 0; --i) {
    char name[32];
    std::snprintf(name, sizeof name, "Worlds/w%03d.lev", i);
    add(name);
  }
  last_name.clear();
  readfiles();
  ASSERT_EQ(file_count, 500);
  EXPECT_EQ(screentexts[0], "w000.lev");
  EXPECT_EQ(screentexts[499], "w499.lev");
  EXPECT_EQ(screentexts[500], "Select a file to save");
}

// Sixty names a page in three columns; a click takes the name drawn under the pointer.
TEST_F(Browsers, FileBrowserPagesAndTheNameUnderTheClick) {
  for (int i = 0; i < 61; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Worlds/w%03d.lev", i);
    add(name);
  }
  world_name.clear();
  last_name.clear();  // the worlds' folder, whatever an earlier browser listed
  next_screen = SCREEN_MENU;
  EXPECT_FALSE(save_level());  // no name yet: the browser asks for one
  ASSERT_EQ(screen_state, SCREEN_FILES);
  settle();
  EXPECT_TRUE(buttons[1].bolenabled) << "Next";
  draw_frame();
  ASSERT_NE(placed("Select a file to save"), nullptr);
  const probe::PlacedText* first = placed("w000.lev");
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->x, 20 * ui_scale_x);
  EXPECT_FLOAT_EQ(first->y, 80 * ui_scale_y);
  EXPECT_EQ(placed("w060.lev"), nullptr);
  for (const char* name : {"w000.lev", "w001.lev", "w019.lev", "w020.lev", "w045.lev", "w059.lev"}) {
    click_text(name);
    EXPECT_EQ(last_name, name);
  }
  draw_frame();
  EXPECT_NE(placed("Selected filename: w059"), nullptr) << "the name line without its ending";

  click_button(1);
  EXPECT_EQ(list_page, 1);
  draw_frame();
  const probe::PlacedText* sixty = placed("w060.lev");
  ASSERT_NE(sixty, nullptr);
  EXPECT_FLOAT_EQ(sixty->x, 20 * ui_scale_x);
  EXPECT_FLOAT_EQ(sixty->y, 80 * ui_scale_y);
  EXPECT_EQ(placed("w000.lev"), nullptr);
  click_text("w060.lev");
  EXPECT_EQ(last_name, "w060.lev");
  // Below the last name, and in the columns with no names on this page.
  click(int(sixty->x + 4), int(sixty->y + 40 * ui_scale_y));
  click(int(400 * ui_scale_x), int(sixty->y + 4));
  EXPECT_EQ(last_name, "w060.lev");
  click_button(1);  // with fewer than 120 names the pages wrap after the second
  EXPECT_EQ(list_page, 0);
}

// The confirmed name is the world's name, without a trailing ".lev" only; a name that could
// leave the folder is refused.
TEST_F(Browsers, AConfirmedNameBecomesTheWorldsName) {
  struct Case {
    std::string chosen, world, file;
  } cases[] = {
      {"my.level.lev", "my.level", "Worlds/my.level.lev"},
      {"DUNGEON", "DUNGEON", "Worlds/DUNGEON.lev"},
      {"bad..name.lev", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    world_name.clear();
    next_screen = SCREEN_MENU;
    save_level();
    ASSERT_EQ(screen_state, SCREEN_FILES);
    last_name = c.chosen;
    file_chosen = true;
    g.tick(0.02);
    EXPECT_FALSE(file_chosen);
    EXPECT_EQ(world_name, c.world);
    if (!c.file.empty()) {
      EXPECT_TRUE(fs::exists(g.dir.file(c.file)));
    }
    screen_state = SCREEN_MENU;
  }
  EXPECT_FALSE(fs::exists(g.dir.file("Worlds/bad.lev")));
  EXPECT_FALSE(fs::exists(g.dir.file("Worlds/my.lev")));
}

TEST_F(Browsers, BlueprintArrowsFollowTheList) {
  ASSERT_NE(gui_textures[34], nullptr);
  // The down arrow's quad: a frame with its picture less one without.
  auto down_arrows = [this] {
    G2Texture* const arrow = gui_textures[34];
    const uint64_t with = quads_of_a_frame();
    gui_textures[34] = nullptr;
    const uint64_t without = quads_of_a_frame();
    gui_textures[34] = arrow;
    return with - without;
  };
  open_buildings(SCREEN_MENU);
  EXPECT_EQ(down_arrows(), 0u) << "no names";
  for (int i = 0; i < 20; ++i) add_blueprint("b" + std::to_string(100 + i));
  open_buildings(SCREEN_MENU);
  EXPECT_EQ(down_arrows(), 1u) << "20 names";
  // The down arrow leads to a second page, empty with exactly 20; with 21 it holds one.
  click(int(180 * ui_scale_x), int(650 * ui_scale_y));
  EXPECT_EQ(list_page, 0);
  add_blueprint("b200");
  open_buildings(SCREEN_MENU);
  click(int(180 * ui_scale_x), int(650 * ui_scale_y));
  EXPECT_EQ(list_page, 1);
  draw_frame();
  EXPECT_NE(placed("b200.bui"), nullptr);
  click(int(180 * ui_scale_x), int(50 * ui_scale_y));
  EXPECT_EQ(list_page, 0);
  click(int(180 * ui_scale_x), int(50 * ui_scale_y));
  EXPECT_EQ(list_page, 0) << "the first page has no previous one";
}

TEST_F(Browsers, BlueprintClicksSelectThePreviewAndDelete) {
  add_blueprint("Hut");
  add_blueprint("Tower", true);
  add_blueprint("Wall");
  open_buildings(SCREEN_MENU);
  EXPECT_EQ(buttons[2].stext, "Upload");
  draw_frame();
  const probe::PlacedText* last = placed("Wall.bui");
  ASSERT_NE(last, nullptr);
  EXPECT_FLOAT_EQ(last->y, (100 + 2 * 26) * ui_scale_y);
  click(int(last->x + 4), int(last->y + 30 * ui_scale_y));  // below the last name
  EXPECT_EQ(last_name, "*.bui");
  EXPECT_EQ(preview_texture, nullptr);

  click_text("Hut.bui");
  EXPECT_EQ(last_name, "Hut.bui");
  EXPECT_EQ(preview_texture, tex_empty) << "no picture";

  // Delete with nothing chosen removes nothing.
  last_name = "*.bui";
  click_button(1);
  EXPECT_EQ(file_count, 3);

  click_text("Tower.bui");
  click_button(1);
  EXPECT_FALSE(fs::exists(g.dir.file("Buildings/Tower.bui")));
  EXPECT_FALSE(fs::exists(g.dir.file("Buildings/Tower.jpg")));
  EXPECT_EQ(listed(), (std::vector<std::string>{"Hut.bui", "Wall.bui"}));
  EXPECT_EQ(last_name, "*.bui");
  EXPECT_EQ(screen_state, SCREEN_BUILDINGS);
  EXPECT_TRUE(timer_enabled());

  esc();
  EXPECT_EQ(screen_state, SCREEN_MENU);
  EXPECT_EQ(logged(g), "");
}

TEST_F(Browsers, UploadFromTheMenusSendsTwoMessages) {
  cfg_support_mail = "support@verdanix.example";
  add_blueprint("Tower", true);
  open_buildings(SCREEN_MENU);
  draw_frame();
  click_text("Tower.bui");
  FakeMailer mailer;
  click_button(2);
  EXPECT_EQ(mailer.calls().size(), 2u);
  EXPECT_EQ(screen_state, SCREEN_BUILDINGS);
  EXPECT_TRUE(timer_enabled()) << "the browser goes on";
}

// Names the folder may hold: listed and drawn as they are, acted on only when they are plain
// names of that folder.
TEST_F(Browsers, OddNamesAreListedButNeverActedOnOutsideTheFolder) {
  const std::string long_name(230, 'L');
  const struct {
    std::string stem;
    bool deletable;
  } cases[] = {
      {"a.b.c", true},
      {"\xff\xfe", true},  // not UTF-8
      {".", false},        // "..bui": a name with ".."
      {long_name, false},
  };
  add("Buildings/..jpg");
  for (const auto& c : cases) add_blueprint(c.stem);
  open_buildings(SCREEN_MENU);
  ASSERT_EQ(file_count, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem.size());
    open_buildings(SCREEN_MENU);
    draw_frame();
    click_text(c.stem + ".bui");
    EXPECT_EQ(last_name, c.stem + ".bui");
    click_button(1);
    EXPECT_EQ(fs::exists(g.dir.file("Buildings/" + c.stem + ".bui")), !c.deletable);
  }
  EXPECT_TRUE(fs::exists(g.dir.file("Buildings/..jpg")));
}

}  // namespace
}  // namespace vdx::test
