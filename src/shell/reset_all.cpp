/*
 * Runs the modules' reset functions one after another, in groups that follow the source folders:
 * shell, world, actors, character, screens, story. The order is fixed by hand, and the one
 * dependency that the code makes visible is that the application goes first. Its teardown still
 * uses the actor group, the asset managers and the error log, so these have to be intact until it
 * is over.
 */
#include "shell/reset_all.h"

#include "actors/combat.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/projectiles.h"
#include "actors/spells.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/looks.h"
#include "character/player.h"
#include "character/preview.h"
#include "character/tooltips.h"
#include "screens/cursor.h"
#include "screens/death.h"
#include "screens/spawning.h"
#include "screens/frame.h"
#include "screens/hints.h"
#include "screens/hud.h"
#include "screens/input_routing.h"
#include "screens/menu.h"
#include "screens/selection.h"
#include "screens/tips.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/messages.h"
#include "shell/overlays.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "story/awards.h"
#include "story/codex.h"
#include "story/map.h"
#include "story/cutscenes/player.h"
#include "story/history.h"
#include "story/scores/local.h"
#include "story/scores/server.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "world/arcade.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/containers.h"
#include "world/effects.h"
#include "world/gameview.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/sky.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

void reset_all() {
  // The application first: freeing it frees the actor group with it.
  reset_startup();
  reset_frameloop();
  // Comes after reset_startup, since TMyApp::Finalize writes to the error log when freeing the
  // engines fails.
  reset_errorlog();
  reset_translation();
  // Puts the defaults into the cfg_ and key_ variables without reading a file; a fresh start gets
  // the user's values again when FormCreate calls load_settings.
  reset_settings();
  reset_overlays();
  reset_messages();
  reset_loading();
  reset_kit2d();
  reset_capture();

  reset_lights();
  reset_levelrender();
  reset_gameview();
  reset_worldfiles();
  reset_containers();
  reset_mouseaction();
  reset_weather();
  reset_sky();
  reset_effects();
  reset_particles();
  reset_billboards();
  reset_arcade();
  reset_browsers();

  // When an application existed, its Finalize has already deleted the actor group and set `engine`
  // to null by this point.
  reset_actors();
  reset_player_hits();
  reset_items();
  reset_monsters();
  reset_combat();
  reset_projectiles();
  reset_spells();

  reset_playerdata();
  reset_inventory();
  reset_crafting();
  reset_item_screens();
  reset_looks();
  reset_preview();
  reset_tooltips();

  reset_frame();
  reset_input_routing();
  reset_menu();
  reset_selection();
  reset_hints();
  reset_cursor();
  reset_hud();
  reset_tips();
  reset_death();
  reset_spawning();

  reset_talk();
  reset_awards();
  reset_history();
  reset_tutorial();
  reset_codex();
  reset_map();
  reset_cutscenes();
  reset_local_scores();
  reset_score_server();
}

}  // namespace vdx
