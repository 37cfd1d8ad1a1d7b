#pragma once
// A player standing in a small patch of world beside the NPC he talks to.
#include <gtest/gtest.h>

#include "actors/monsters.h"
#include "world/particles.h"
#include "character/crafting.h"
#include "character/item_screens.h"
#include "screens/hud_fixture.h"
#include "screens/input_routing.h"
#include "story/awards.h"
#include "story/history.h"
#include "story/quests.h"
#include "story/talk.h"
#include "world/levelrender.h"

namespace vdx::test {

class Story : public ScreensWorld {
 protected:
  void SetUp() override {
    ScreensWorld::SetUp();
    create_particles3d();  // the effects are counted as a drawn game makes them
    probe::fps = 50;
    for (auto& t : screentexts) t.clear();
  }

 public:
  // An actor of the group beside the player.
  MeshMonster* npc(int32_t kind, float dx, float dy = 0, int32_t nart = nart_npc) {
    auto* m = engine->create<MeshMonster>();
    m->nart = nart, m->ntyp = kind, m->x = p->x + dx, m->y = p->y + dy;
    return m;
  }
  // The overlay open for a kind, as a click on the NPC opens it.
  void talk(int32_t kind) {
    talk_npc = kind;
    start_talk(true);
    npc_talk = true;
  }
  // A click on button b of the overlay through the window's handler.
  void press(int32_t b) {
    hovered_button = b;
    FormMouseDown(0, 0, 500, 500);
  }
  static int32_t held(int32_t id) { return item_total(id); }
};

}  // namespace vdx::test
