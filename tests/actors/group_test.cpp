/*
 * Runs a TG2Group with small items that log what happens to them, and compares the log and the
 * final order of items with what is expected. Each case in the table builds a fresh group, lets
 * its act function run updates, renders or frees, and is then checked in one shared loop. The
 * cases centre on changes made from inside a running update or render: items added, items marked
 * dead, and an exception thrown. The last test does the same for the global player pointer, which
 * has to become null when the engine frees the player.
 */
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "actors/group.h"
#include "actors/player.h"

namespace vdx {
namespace {

// Shared by the probes and kept outside them, so that a probe can still log its own destruction.
// The table loop clears it right before act, so entries from building a case or freeing the one
// before do not count.
std::vector<std::string> journal;

struct Probe : TG2GroupItem {
  explicit Probe(std::string n) : name(std::move(n)) {}
  ~Probe() override { journal.push_back("~" + name); }
  // Logs before running the hook, so whatever the hook causes comes later in the journal than the
  // item's own entry.
  void Update() override {
    journal.push_back("u" + name);
    if (on_update) on_update();
  }
  void Render(int32_t) override {
    journal.push_back("r" + name);
    if (on_render) on_render();
  }
  std::string name;
  std::function<void()> on_update, on_render;
};

struct GroupCase {
  const char* what;
  std::vector<std::string> items;  // front first
  // Gets the group and the items by name; returns what it did (updates, renders).
  std::function<void(TG2Group&, std::map<std::string, Probe*>&)> act;
  std::vector<std::string> log;
  std::vector<std::string> order;  // front first, after act
};

// The cast needs every item in the group to be a Probe. That holds in the table test, the only
// place this is used.
std::vector<std::string> order_of(const TG2Group& g) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < g.group_count(); ++i)
    out.push_back(static_cast<Probe*>(g.group_item(i))->name);
  return out;
}

TEST(Group, EdgeCases) {
  const std::vector<GroupCase> cases = {
      {"items made during an update join after it, last made first",
       {"X", "Y"},
       [](TG2Group& g, auto& it) {
         // X and Y are being updated while A, B and C are added, so the three wait as pending.
         // They then join one by one at the front, which turns the order A, B, C into C, B, A
         // ahead of X and Y; none of them is updated in this round.
         it["X"]->on_update = [&g] {
           for (const char* n : {"A", "B", "C"}) g.Add(std::make_unique<Probe>(n));
           EXPECT_EQ(g.group_count(), 2);  // pending items are not counted
           EXPECT_EQ(g.pending_count(), 3u);
         };
         g.Update();
       },
       {"uX", "uY"},
       {"C", "B", "A", "X", "Y"}},
      {"an item dying in its own update is gone before the next one runs",
       {"P", "Q", "R"},
       [](TG2Group& g, auto& it) {
         // Die only marks the item, and the group destroys it once its update is over. So ~Q
         // stands before uR in the log, and R already counts two items.
         it["Q"]->on_update = [q = it["Q"]] { q->Die(); };
         it["R"]->on_update = [&g] { EXPECT_EQ(g.group_count(), 2); };
         g.Update();
       },
       {"uP", "uQ", "~Q", "uR"},
       {"P", "R"}},
      {"item 0 marks item 5 dead: it updates once more and goes in the same update",
       {"0", "1", "2", "3", "4", "5"},
       [](TG2Group&, auto& it) {
         // The mark is acted on after the marked item's own update. Item 5 comes later in the same
         // round, so u5 is still logged and ~5 follows at once.
         it["0"]->on_update = [five = it["5"]] { five->Die(); };
         it["0"]->m_Group->Update();
       },
       {"u0", "u1", "u2", "u3", "u4", "u5", "~5"},
       {"0", "1", "2", "3", "4"}},
      {"item 5 marks item 0 dead: rendered once more, gone after its next update",
       {"0", "1", "2", "3", "4", "5"},
       [](TG2Group& g, auto& it) {
         // Item 0 has already had its turn when the mark is set, so it stays through the render
         // and goes after its update in the next round.
         it["5"]->on_update = [zero = it["0"]] { zero->Die(); };
         g.Update();
         // The hook holds a plain pointer to item 0. Item 0 is destroyed early in the second
         // update, before item 5 runs, so the hook has to be gone by then.
         it["5"]->on_update = nullptr;
         g.Render(0);
         g.Update();
       },
       {"u0", "u1", "u2", "u3", "u4", "u5", "r0", "r1", "r2", "r3", "r4", "r5", "u0", "~0", "u1",
        "u2", "u3", "u4", "u5"},
       {"1", "2", "3", "4", "5"}},
      {"an item made during a render joins at once: its maker is drawn twice, the last not",
       {"A", "B", "C"},
       [](TG2Group& g, auto& it) {
         it["A"]->on_render = [&g, a = it["A"]] {
           a->on_render = nullptr;
           g.Add(std::make_unique<Probe>("N"));
           // Unlike in an update, the new item counts at once. N takes place 0 and moves A to
           // place 1, so the second step draws A again; the third draws B, and the pass ends after
           // three steps without reaching C.
           EXPECT_EQ(g.group_count(), 4);
         };
         g.Render(0);
       },
       {"rA", "rA", "rB"},
       {"N", "A", "B", "C"}},
      {"FreeItems destroys every item front first",
       {"A", "B"},
       [](TG2Group& g, auto&) { g.FreeItems(); },
       {"~A", "~B"},
       {}},
      {"FreeItems on an empty group does nothing", {}, [](TG2Group& g, auto&) { g.FreeItems(); },
       {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TG2Group g;
    std::map<std::string, Probe*> it;
    for (auto n = c.items.rbegin(); n != c.items.rend(); ++n)  // each Add goes to the front
      it[*n] = static_cast<Probe*>(g.Add(std::make_unique<Probe>(*n)));
    // Stops here if building went wrong, since the log and the order after act would mean nothing.
    ASSERT_EQ(order_of(g), c.items);
    journal.clear();
    c.act(g, it);
    EXPECT_EQ(journal, c.log);
    EXPECT_EQ(order_of(g), c.order);
    EXPECT_FALSE(g.updating());
    // Some acts have already destroyed items, so the pointers in the map may be stale by now; only
    // the group is used from here on.
    g.FreeItems();
  }
}

TEST(Group, FailureNamesTheActorAndLeavesTheGroupIdle) {
  struct Bad : TG2GroupItem {
    void Update() override { throw std::runtime_error("broken"); }
    std::string describe() const override { return "Zombie"; }
  };
  TG2Group g;
  auto* bad = g.Add(std::make_unique<Bad>());
  struct Maker : TG2GroupItem {
    void Update() override { m_Group->Add(std::make_unique<TG2GroupItem>()); }
  };
  // Added last, so it is in front and updates before Bad. Its new item is therefore already
  // pending when Bad throws.
  g.Add(std::make_unique<Maker>());
  try {
    g.Update();
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Zombie: broken");
  }
  EXPECT_FALSE(g.updating());
  // The pending item went to the front, giving new item, Maker, Bad. That is why Bad is found at
  // place 2 and place 3 is the first one out of range.
  EXPECT_EQ(g.group_count(), 3);  // the pending item joined
  EXPECT_EQ(g.group_item(2), bad);
  EXPECT_THROW(g.group_item(3), std::out_of_range);
}

TEST(Group, PlayerNeverDangles) {
  reset_actors();
  ensure_engine();
  add_player();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(engine->group_count(), 1);
  // Frees the player without going through any player code, yet the global pointer has to be
  // cleared.
  engine->FreeItems();
  EXPECT_EQ(player, nullptr);
  // Marked dead by someone else: freed after its next update.
  add_player();
  player->Die();
  engine->Update();
  EXPECT_EQ(player, nullptr);
  EXPECT_EQ(engine->group_count(), 0);
  reset_actors();
}

}  // namespace
}  // namespace vdx
