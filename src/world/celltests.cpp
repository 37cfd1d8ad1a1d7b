/*
 * Answers questions about single grid cells and uses the answers to settle an actor on ground or
 * stairs. The cell tests take whole coordinates and read the shared level arrays without changing
 * them. The settling code works on float positions: it probes points around the feet, rounds each
 * to a cell, then rewrites position, status and the landed flag through references. Its cases run
 * in a fixed order, and the first that settles the actor ends the check.
 */
#include "world/celltests.h"

#include <cmath>

#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "actors/combat.h"
#include "actors/player.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/input.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "shell/startup.h"
#include "world/blocks.h"
#include "world/level.h"
#include "world/particles.h"

namespace vdx {

namespace {

// The cell below, as the blocking-above rule sees it (nothing below row 0).
bool below_blocks(int32_t x, int32_t y) {
  return y > 0 && blocks_above(levelmap[cell_index(x, y - 1)], arenafight);
}

}  // namespace

// A stair that matches the direction is free at once, without a look at the cell below: a right
// stair for rechts, a left stair for links. With another direction the stair goes through the
// ordinary tests.
bool check_leer(int32_t x, int32_t y, TStatus, TRicht richt) {
  if (!in_grid(x, y)) return true;
  const uint8_t v = levelmap[cell_index(x, y)];
  if (richt == TRicht::rechts && is_right_stair(v)) return true;
  if (richt == TRicht::links && is_left_stair(v)) return true;
  if (is_blocking(v) || v == BLOCK_REMOVABLE_WALL) return false;
  return !below_blocks(x, y);
}

// The jump board stops a mover unless it is jumping or the direction is unten. The jumping test
// comes after the two blocking tests, so a jump passes the board but neither a blocking cell nor
// one closed off from below.
bool check_leerspeziellboden(int32_t x, int32_t y, TStatus status, TRicht richt) {
  if (!in_grid(x, y)) return true;
  const uint8_t v = levelmap[cell_index(x, y)];
  if (is_blocking(v)) return false;
  if (below_blocks(x, y)) return false;
  if (status == TStatus::springen) return true;
  if (v == BLOCK_JUMP_BOARD && richt != TRicht::unten) return false;
  return true;
}

bool check_leerwasser(int32_t x, int32_t y) {
  if (!in_grid(x, y)) return true;
  const uint8_t v = levelmap[cell_index(x, y)];
  // Front block values 150 to 159 count as occupied too; levelliquid is not consulted.
  return !(is_blocking(v) || in_range(v, 150, 159));
}

bool check_empty(int32_t x, int32_t y) {
  if (!in_grid(x, y)) return true;
  return !is_natural_ground(levelmap[cell_index(x, y)]);
}

bool check_leermitboden(int32_t x, int32_t y) {
  // Callers near the edges would read past the grid; there is no ground to stand on there.
  if (x < 0 || x >= LEVEL_COLS || y < 1 || y >= LEVEL_ROWS) return false;
  // The rows of a column lie next to each other in the array, so i - 1 is the cell below. The y <
  // 1 test above keeps that step inside the column.
  const int32_t i = cell_index(x, y);
  return levelmap[i] == 0 && is_standing_ground(levelmap[i - 1]);
}

bool is_interactivecell(int32_t x, int32_t y) {
  if (!in_grid(x, y)) return false;
  const int32_t i = cell_index(x, y);
  return is_interactive_front(levelmap[i]) || is_interactive_back(levelback[i]);
}

int32_t get_workableblock(int32_t x, int32_t y) {
  if (!in_grid(x, y)) return 0;
  const uint8_t v = levelmap[cell_index(x, y)];
  return is_workable(v) ? v : 0;
}

// With y = 100 the scan starts at row 104; if 104 down to 99 are empty and 98 is not, the result
// is 99. Row 0 is not read, since the answer is 1 either way.
int32_t get_groundheight(int32_t x, int32_t y) {
  if (x < 0 || x >= LEVEL_COLS) return 1;
  int32_t r = y + 4;
  if (r > LEVEL_ROWS - 1) r = LEVEL_ROWS - 1;  // nothing lies above the top row
  for (; r > 0; --r)
    if (levelmap[cell_index(x, r)] != 0) return r + 1;
  return 1;
}

// For example, 10.5 reads column 10 but 11.5 reads column 12.
uint8_t map_at_pos(float a, float b) { return map_at(round_even32(a), round_even32(b)); }

namespace {

using M = uint8_t (*)(float, float);
constexpr M m = map_at_pos;

// nfallspeed is a field of the global player, so it is cleared only when the actor being settled
// is the player. Otherwise another actor's landing would stop the player's fall.
void land(TStatus& status, bool& landed, bool isPlayer) {
  status = TStatus::Stehen;
  if (isPlayer && player) player->nfallspeed = 0;
  landed = true;
}

bool probe_free(float x, float row, TStatus status, TRicht richt) {
  return check_leerspeziellboden(round_even32(x), round_even32(row), status, richt);
}

// Settling on the stairs under the feet after a landing: left stairs, then right stairs.
void settle_on_stairs(float& x, float& y, TStatus status) {
  const float dt8 = static_cast<float>(8.0 * frametime);
  if (is_left_stair(m(x, y - 0.25f))) {
    // At x = 10.4, y = 5.0 the first case applies, as 0.4 is within 0.3 of 0.5, and y becomes 5 +
    // 0.4 + 0.5 = 5.9. At x = 10.1 the second gives 5.75; at x = 9.8 the third gives 6 - 0.55 =
    // 5.45.
    if (std::fabs(x - static_cast<float>(round_even32(x)) - 0.5f) < 0.3f)
      y = std::floor(y) + std::fabs(x - std::floor(x)) + 0.5f;
    else if (static_cast<float>(round_even32(x)) < x)
      y = std::floor(y) + 0.75f;
    else
      y = std::floor(y) + 1.0f - std::fabs(std::floor(x) + 0.25f - x);
    // The shift scales with the frame time, so its speed does not depend on the frame rate.
    x = x - dt8;
  } else if (is_left_stair(m(x + 0.3f, y - 0.25f))) {
    y = std::floor(y);
  } else if (is_left_stair(m(x - 0.3f, y - 0.25f))) {
    y = std::floor(x + 0.5f) >= x ? std::ceil(y) : std::floor(y);
  } else if (is_left_stair(m(x + 0.5f, y - 1.25f)) &&
             check_leer(round_even32(x), round_even32(y - 0.75f), status, TRicht::keine)) {
    y = std::floor(y - 1.0f);
  }

  // This chain runs even after a left stair matched, and it probes from the x and y that the first
  // chain may have moved.
  if (is_right_stair(m(x, y - 0.25f))) {
    if (std::fabs(x - static_cast<float>(round_even32(x)) + 0.5f) < 0.3f)
      y = std::floor(y) + std::fabs(std::floor(x) - x) + 0.5f;
    else if (static_cast<float>(round_even32(x)) > x)
      y = std::floor(y) + 0.75f;
    else
      y = std::floor(y) + 1.0f - std::fabs(x + 0.3f - std::floor(x));
    x = x + dt8;
  } else if (is_right_stair(m(x - 0.3f, y - 0.25f))) {
    y = std::floor(y);
  } else if (is_right_stair(m(x + 0.3f, y - 0.25f))) {
    y = std::floor(x + 0.5f) > x ? std::floor(y) : std::ceil(y);
    x = x + dt8;
  } else if (is_right_stair(m(x - 0.5f, y - 1.25f)) &&
             check_leer(round_even32(x), round_even32(y - 0.75f), status, TRicht::keine)) {
    y = std::floor(y - 1.0f);
  }
}

void heightonground(float& x, float& y, TRicht& richt, TStatus& status, bool& landed,
                    bool isPlayer) {
  // Looks further down when framefactor is larger, so the probes reach the ground before a long
  // step passes it.
  const float ff4 = 4.0f * framefactor;
  const float dt = static_cast<float>(frametime);

  // Falling onto a left stair.
  if (status == TStatus::fallen && std::fabs(static_cast<float>(round_even32(x)) - x) < 0.2f &&
      is_left_stair(m(x - 1.0f, y - 1.0f))) {
    land(status, landed, isPlayer);
    return;
  }

  // On a whole row with no stair near the feet: land on solid ground below.
  if (std::fabs(static_cast<float>(round_even32(y)) - y) < 0.2f &&
      !is_stair(m(x - 0.3f, y - 1.25f)) && !is_stair(m(x - 0.3f, y - 1.75f)) &&
      !is_stair(m(x + 0.3f, y - 1.25f)) && !is_stair(m(x + 0.3f, y - 1.75f))) {
    const float row = y - 1.0f - ff4;
    // The two probes are the actor's left and right edges; one blocked edge is enough to land.
    // With 0.49 instead of 0.5, an actor centred on a column stays in it: x = 10 probes 9.51 and
    // 10.49, both column 10.
    if (!probe_free(x - 0.49f, row, status, richt) || !probe_free(x + 0.49f, row, status, richt)) {
      land(status, landed, isPlayer);
      settle_on_stairs(x, y, status);
      return;
    }
  }

  // The player standing still on stairs.
  if (isPlayer && (status == TStatus::Gehen || status == TStatus::rennen) && !input_left(1) && !input_right(1)) {
    if (is_stair(m(x - 0.25f, y - 1.0f)) || is_stair(m(x + 0.25f, y - 1.0f)) ||
        is_stair(m(x - 0.75f, y - 0.5f)) || is_stair(m(x + 0.75f, y - 0.5f))) {
      land(status, landed, isPlayer);
      return;
    }
  }

  // Ground two rows down and no stair here: drop onto it.
  if (!is_stair(m(x, y - 1.0f)) && !is_stair(m(x, y - 0.5f)) && !is_stair(m(x - 0.25f, y - 0.5f)) &&
      !is_stair(m(x + 0.25f, y - 0.5f)) && !is_stair(m(x, y))) {
    const float row = y - 2.0f - ff4;
    // Here both edges must be blocked, unlike the landing above. The actor is not put on the
    // ground but starts falling, and later calls land it.
    if (!probe_free(x - 0.49f, row, status, richt) && !probe_free(x + 0.49f, row, status, richt)) {
      status = TStatus::fallen;
      landed = true;
      y = y - dt;
      return;
    }
  }

  // Walking down a stair onto climbable ground.
  if ((status == TStatus::Gehen || status == TStatus::rennen) && static_cast<float>(round_even32(y)) - y < 0.4f) {
    if ((richt == TRicht::links && is_right_stair(m(x, y - 1.0f)) && is_climbable(m(x - 0.5f, y - 1.0f))) ||
        (richt == TRicht::rechts && is_left_stair(m(x, y - 1.0f)) && is_climbable(m(x + 0.5f, y - 1.0f)))) {
      y = static_cast<float>(round_even32(y));
      if (isPlayer && player) player->nfallspeed = 0;
      return;
    }
  }

  // Snap to the column; nothing under either side starts a fall.
  if (status == TStatus::fallen) return;
  if (std::fabs(x - static_cast<float>(round_even32(x))) < 0.05f)
    x = static_cast<float>(round_even32(x));
  const float row = y - 0.5f - ff4;
  if (probe_free(x - 0.49f, row, status, richt) && probe_free(x + 0.49f, row, status, richt)) {
    status = TStatus::fallen;
    landed = true;
  }
}

}  // namespace

void check_heightonground(float& x, float& y, TRicht& richt, TStatus& status, bool& landed,
                          bool isPlayer) {
  // An exception ends only this call's settling; changes already made through the references stay.
  try {
    heightonground(x, y, richt, status, landed, isPlayer);
  } catch (...) {
    log_error("Error check_heightonground");
  }
}

void set_heightonground(float& x, float& y, TRicht&, TStatus& status, bool& landed,
                        bool isPlayer) {
  try {
    if (status == TStatus::sterben || status == TStatus::springen) return;
    // Adding 0.4 picks the next row early: y = 5.0 probes row 5, y = 5.2 probes row 6.
    const float r = static_cast<float>(round_even32(y + 0.4f));
    if (is_right_stair(m(x + 0.25f, r)) || is_right_stair(m(x + 0.5f, r)) ||
        is_left_stair(m(x - 0.25f, r)) || is_left_stair(m(x - 0.5f, r))) {
      // Lifts to a whole row: both 5.0 and 5.2 become 6.
      y = static_cast<float>(round_even32(y + 1.0f));
      land(status, landed, isPlayer);
    }
    // After a lift the status is already Stehen, so this block and its animation change are
    // skipped.
    if (isPlayer && !input_left(1) && !input_right(1) &&
        (status == TStatus::Gehen || status == TStatus::rennen || status == TStatus::rollen)) {
      status = TStatus::Stehen;
      set_playeranim(true);
    }
  } catch (...) {
    log_error("Error set_heightonground");
  }
}

}  // namespace vdx
