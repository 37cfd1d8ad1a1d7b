/*
 * Runs the player's survival and action rules for one update on the MeshPlayer passed in, with dt
 * driving drains and recovery and ff the tool work. Fire, poison and hunger all lower energy, and
 * needs_before_moving turns an empty store into a hit. Strikes, tools and hazards spend endurance;
 * when it runs out the status falls to hecheln until needs_catch_breath lifts it. The flag
 * monsternear is read for fight mode and then reset, so creatures must raise it anew between two
 * updates.
 */
#include "actors/player_needs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "actors/freearea.h"
#include "actors/group.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/projectiles.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/item_screens.h"
#include "character/itemuse.h"
#include "character/player.h"
#include "character/stats.h"
#include "character/unique.h"
#include "screens/hud.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "character/inventory.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "story/history.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "world/blocks.h"
#include "world/containers.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"

namespace vdx {

std::array<float, 7> buff_timers{};

namespace {

// Cells are centred on whole numbers, so x 10.4 lies in cell 10 and x 10.6 in cell 11.
int32_t rnd(float v) { return round_even32(v); }
uint8_t cell(float a, float b) { return map_at(rnd(a), rnd(b)); }
uint8_t liquid(float a, float b) { return liquid_at(rnd(a), rnd(b)); }
bool is_lava(uint8_t v) { return v >= 160 && v <= 169; }

bool one_of(TStatus s, std::initializer_list<TStatus> l) {
  return std::find(l.begin(), l.end(), s) != l.end();
}

// Sound n at the player, unless slot `unless` (-1: none; the slot of sound n is n + 2) is
// sounding.
void sound(const MeshPlayer& p, int32_t n, int32_t unless) {
  if (unless < 0 || !slot_playing(unless)) play_sfx(n, p.x, p.y, p.z);
}

void anim() { set_playeranim(true); }

// The states of a strike, a stab, a shot or the raised shield.
bool fighting(TStatus s) {
  using enum TStatus;
  return one_of(s, {schlagen, losschlagen, sprungschlagen, entschlagen, stechenhoch,
                    stechenseite, feuern, stechenunten, verteidigen});
}

// The mouse buttons are tested against zero, so a negative value also counts as held and stops the
// full recovery in recover_stamina.
bool holds_active(const MeshPlayer& p) {
  return p.isFClicked > 0 || p.isLeftClicked != 0 || p.isRightClicked != 0;
}

int32_t worn(int32_t slot) { return base_item_id(playerdata.equipment[size_t(slot)].id); }

// The item in the selected action-bar slot or at the cursor is a torch.
bool holds_torch() {
  auto torch = [](const TItemSlot& s) { return s.count > 0 && (s.id == 200 || s.id == 205); };
  if (torch(cursor_item)) return true;
  return selected_slot >= 0 && selected_slot <= 9 && torch(itemslots[size_t(selected_slot)]);
}

void start_fightmode() {
  fightmode_timer = 0;
  fightmode = true;
  msg_line1 = translate(
      "Hold left click to attack or right Click to defend or hold key \"F\" to switch to normal "
      "examine / mine / build mode.");
  msg_line2.clear();
  msg_timer = 6;
  if (playerdata.level < 3) flash_timer = 6;
  if (arenafight) return;
  // The normal track is paused, not stopped, so that end_fightmode can resume it. An arena fight
  // has returned above and keeps its own music and pose.
  if (g2::Sound* m = sound_slot(MUSIC_SLOT); m && m->is_playing()) m->pause();
  if (!slot_playing(FIGHT_MUSIC_SLOT)) play_music(FIGHT_MUSIC_SLOT, true);
  if (!fkey_mode) anim();
}

void end_fightmode(MeshPlayer& p) {
  if (g2::Sound* m = sound_slot(MUSIC_SLOT); m && m->is_paused()) m->play(m->looping());
  if (g2::Sound* f = sound_slot(FIGHT_MUSIC_SLOT); f && f->is_playing()) f->stop();
  fightmode = false;
  using enum TStatus;
  // entschlagen is not in this list; MeshPlayer::animate runs it back to Stehen by itself.
  if (one_of(p.status, {schlagen, losschlagen, sprungschlagen, feuern, stechenhoch,
                        stechenunten, stechenseite, verteidigen})) {
    p.status = Stehen;
    anim();
  }
}

// The dust texture of the ground under a walker; 0 for ground that throws none.
int32_t dust_texture(uint8_t g, int32_t zone) {
  // Ground 15 and 16 give texture 5 outside zone 3 and fall through to 3 inside it. Ground 12 must
  // be caught before the last test, whose range 6 to 14 would give it 3 instead of 26.
  if ((g == 15 || g == 16) && zone != 3) return 5;
  if (g == 12 || g == 19) return 26;
  if ((g >= 1 && g <= 4) || (g >= 6 && g <= 14) || g == 15 || g == 16) return 3;
  return 0;
}

// Coins lying in the grid are taken at once; true when there were some.
bool pick_up_cell(MeshPlayer& p) {
  const int32_t cx = rnd(p.x), cy = rnd(p.y);
  const uint8_t v = map_at(cx, cy);
  if (v != 240 && v != 248 && v != 249) return false;
  // Cell 248 becomes item 1030 and cell 249 item 1031; 240 has an id of its own.
  use_item(v == 240 ? 1002 : v + 782, 50);
  for (int i = 0; i < 17; ++i) spawn_spark_particle(2, p.x - 0.1f, p.y + 0.1f, p.z - 0.1f, false, false);
  // Without emptying the cell the same coins would be taken again on the next update.
  levelmap[cell_index(cx, cy)] = 0;
  return true;
}

// True when the lava hurt.
bool lava(MeshPlayer& p) {
  // nhittime is the pause between hits, shared with drowning and counted down in
  // MeshPlayer::animate. Staying in lava therefore hurts about every 0.75 seconds, and nfire burns
  // on for up to two seconds after he leaves.
  if (!is_lava(liquid(p.x, p.y)) || p.nhittime > 0) return false;
  p.Hit(1);
  p.nfire = 2;
  p.nhittime = 0.75f;
  p.nEndurance = std::max(p.nEndurance - 1, 0.0f);
  hurt_endurance = 1;
  return true;
}

// True when the player drowned a little.
bool air(MeshPlayer& p, float dt) {
  // Helmet 2613 lifts both causes, water at the head and great height. buff_timers[5] only stops
  // the loss and the hits.
  const bool no_air = (is_water(liquid(p.x, p.y + 1.75f)) || is_water(liquid(p.x, p.y + 2.25f)) ||
                       p.y > 2662) &&
                      worn(eq_helmet) != 2613;
  const bool air_effect = buff_timers[5] > 0;
  if (no_air) {
    // A full store of 4 lasts 16 seconds, and the sound begins after 4 of them. Each hit puts 0.5
    // back, which buys 2 seconds until the next.
    if (!air_effect) p.noxygen -= dt / 4;
    if (p.noxygen < 3) sound(p, 4, 6);
    if (!(p.nhittime > 0) && p.noxygen < 0 && !air_effect) {
      p.Hit(1);
      p.nfire = 0;
      p.bolimWasser = 1;
      p.noxygen = 0.5f;
      p.nhittime = 1;
      p.nEndurance = std::max(p.nEndurance - 1, 0.0f);
      hurt_endurance = 1;
      return true;
    }
  } else if (p.noxygen < 4) {
    if (p.noxygen < 1) sound(p, 33, 35);
    p.noxygen = std::min(p.noxygen + 3 * dt, 4.0f);
    p.bolimWasser = 0;
  }
  return false;
}

void recover_stamina(MeshPlayer& p, float dt, float ff) {
  const float top = float(playerdata.endurance);
  using enum TStatus;
  // The step is added inside the test, so recovery stops just short of the maximum. A held button
  // or use key stops the full rate, but a raised shield still earns three quarters of it.
  if (p.nEndurance + dt <= top) {
    if (!holds_active(p) &&
        !one_of(p.status, {rennen, klettern, feuern, schwimmen, schlagen, entschlagen,
                           sprungschlagen, losschlagen, stechenhoch, stechenseite, stechenunten,
                           verteidigen, springen}))
      p.nEndurance += dt;
    else if (p.status == verteidigen)
      p.nEndurance += 0.75f * dt;
  }
  if (p.nEndurance + dt <= top && p.status == Stehen) {
    float rate = (float(playerdata.carried_weight) - 4 * float(playerdata.power) -
                  buff_timers[4] / 2) / 10;
    if (rate < 0) rate = 0;
    else if (rate > 0.5f) rate = 0.2f;
    p.nEndurance += dt * rate;
  }
  if (p.nEndurance + dt <= top && float(playerdata.mana) > p.nMana + ff &&
      p.status != fliegen && p.status != feuern)
    p.nMana += dt / 6;
}

void fight_actions(MeshPlayer& p, float dt) {
  using enum TStatus;
  const MeshMonster* t = find_nearestmonster(p.richt, p.x, p.y);
  const bool staff = worn(eq_weapon) == 2050;
  // t may be null, and then nothing is close. A monster within this box is too near for the
  // fireball, so the staff strikes like other weapons.
  const bool close = t && std::fabs(t->x - p.x) < 3.5f && std::fabs(t->y - p.y) < 3;
  if (p.isLeftClicked > 0 && staff && p.nMana >= 1 && spell_cooldown <= 0.5f &&
      p.status != feuern && !close) {
    // The fireball leaves when the animation ends.
    p.status = feuern;
    sound(p, 42, 44);
    anim();
  } else if (p.isLeftClicked > 0 && p.nEndurance > 1) {
    // While a strike or shot is still running, the held button costs 2 endurance a second and
    // starts nothing new.
    if (!one_of(p.status, {Stehen, verteidigen, Gehen, rennen})) {
      p.nEndurance -= 2 * dt;
      return;
    }
    p.nEndurance -= 0.5f;
    // A target 1 above gets stechenhoch and one 1 below stechenunten; nearer than 0.75 in height,
    // or without a target, it is losschlagen. Type 52 gets stechenunten at any height.
    if (t && (std::fabs(t->y - p.y) >= 0.75f || t->ntyp == 52)) {
      p.status = t->y > p.y && t->ntyp != 52 ? stechenhoch : stechenunten;
      sound(p, staff ? 45 : 21, -1);
    } else {
      p.status = losschlagen;
      play_attacksound(p.ntyp, p.x, p.y, p.z);
      sound(p, staff ? 45 : int64_t(scene_time) % 2 == 0 ? 14 : 38, -1);
    }
    anim();
  } else if (p.isRightClicked > 0) {
    // The status test keeps the pose from restarting on each update while the button is held.
    if (!holds_torch() && !one_of(p.status, {verteidigen, schmerzschild, schmerz})) {
      p.status = verteidigen;
      anim();
    }
  }
}

// One held button or key works the tool in hand; a flying player works it twice.
void work(MeshPlayer& p, float& hold, bool left, int32_t slot, float ff) {
  hold += ff;
  // Zeroing hold drops the press, since the mouse branches of needs_actions ask for a value above
  // zero.
  if (p.status == TStatus::hecheln || p.status == TStatus::fallen || p.nEndurance <= 0) {
    hold = 0;
    p.status = TStatus::hecheln;
    anim();
    return;
  }
  if (p.status != TStatus::fliegen) p.nEndurance -= ff / 3;
  hurt_endurance = 1;
  Mouseaction(left, slot);
  // Flight pays with mana instead of endurance. Without mana a flyer still works, but at the
  // single rate.
  if (p.status == TStatus::fliegen && p.nMana > 0) {
    p.nMana -= 0.5f * ff;
    spell_cooldown = 1;
    Mouseaction(left, slot);
  }
}

}  // namespace

int32_t needs_zone(const MeshPlayer& p) { return get_landscape(rnd(p.x)); }

void needs_burning(MeshPlayer& p, float dt) {
  if (p.nfire > 0) {
    p.nfire -= dt;
    p.nenergy -= dt;
  }
  // One unit of poison lasts 20 seconds and takes 2 energy in that time; fire takes 1 energy a
  // second.
  if (p.nPoison > 0) {
    p.nPoison -= dt / 20;
    p.nenergy -= dt / 10;
  }
}

bool needs_before_moving(MeshPlayer& p, float dt) {
  using enum TStatus;
  if (p.status != klettern && p.status != fliegen) flight_gauge = std::max(flight_gauge - dt, 0.0f);

  // Effect timers: the three restores top their value up while they run.
  auto restore = [&](float& timer, float& value, int32_t top) {
    // A timer may end slightly below zero, so it counts as running only while above 0.
    if (timer > 0) {
      timer -= dt;
      value = std::min(value + dt, float(top));
    }
  };
  restore(buff_timers[0], p.nenergy, playerdata.energy);
  restore(buff_timers[1], p.nMana, playerdata.mana);
  restore(buff_timers[2], p.nEndurance, playerdata.endurance);
  for (size_t i = 3; i < buff_timers.size(); ++i)
    if (buff_timers[i] > 0) buff_timers[i] -= dt;

  if (msg_timer > 0) {
    msg_timer -= dt;
    if (msg_timer <= 0) {
      msg_line1.clear();
      msg_line2.clear();
    }
  }
  if (slot_delay > 0) slot_delay -= dt;

  // Hunger: moving eats faster than standing; with no food left the energy pays.
  if (!tutorial) {
    // A unit of food lasts 48 seconds on the move and 100 while standing or ducking. Without food,
    // a unit of energy goes in 32 or 100 seconds instead.
    const float moving = dt / 48, still = dt / 100;
    if (p.status != Stehen && p.status != ducken) {
      if (p.nFood <= moving) p.nenergy -= dt / 32;
      else p.nFood -= moving;
    } else {
      if (p.nFood > still) p.nFood -= still;
      else p.nenergy -= still;
    }
  }
  // The sterben test keeps a dying player from being hit again on each update.
  if (p.nenergy <= 0 && p.status != sterben) {
    p.Hit(1);
    return true;
  }
  // Hunger does not overwrite a text while a message, award, quest or notice timer runs.
  if (msg_line1.empty() ||
      (msg_timer <= 0 && award_timer <= 0 && quest_timer <= 0 && notice_timer <= 0)) {
    if (p.nFood < 0) {
      sound(p, 102, 104);
      msg_line1 = translate("You need to eat - you are starving!");
      msg_timer = 4;
      tutorial_hint_timer = 3;
    } else if (p.nFood < 1) {
      msg_line1 = translate("You need to eat - you are hungry!");
      msg_timer = 4;
      tutorial_hint_timer = 2;
    }
  }

  if (is_trap(cell(p.x - 0.2f, p.y)) || is_trap(cell(p.x + 0.2f, p.y))) {
    // Hit may leave the energy unchanged, so the trap is counted only when some was lost.
    const float energy = p.nenergy;
    p.Hit(1);
    if (p.nenergy < energy) count_day(day_hit_by_traps);
    // At x 10.3 the cell centre is 10 and the push is -0.5; at x 10.7 it is 11 and the push is
    // 0.5.
    p.nhitpush = float(rnd(p.x)) >= p.x ? 0.5f : -0.5f;
  }
  if (cell(p.x, p.y) == 116 && p.status == Stehen) p.y += 1;

  if (monsternear && !arcademode && !fightmode) start_fightmode();
  else if (fightmode && !monsternear && !arcademode) end_fightmode(p);
  if (fightmode) fightmode_timer += float(scene_time);
  if (fkey_mode && fightmode && fightmode_timer > 2 && !arcademode) fightmode = false;

  // Empty endurance breaks off blows, shots, the shield, digging and felling into hecheln. A
  // runner only slows to walking, one step before the store is empty.
  if (fightmode && (!monsternear || p.nEndurance <= 0)) {
    if (fighting(p.status)) {
      p.status = p.nEndurance > 0 ? Stehen : hecheln;
      p.nrotateyhead = 0;
      anim();
    }
  } else if (p.nEndurance <= 0 && (p.status == graben || p.status == faellen)) {
    p.status = hecheln;
    anim();
  } else if (p.nEndurance <= dt && p.status == rennen) {
    p.status = Gehen;
    anim();
  }
  // Creatures that update after the player raise it again when they can reach him.
  monsternear = arcademode;
  return false;
}

bool needs_hazards(MeshPlayer& p, float dt, float ff, float& s, int32_t zone) {
  using enum TStatus;
  if (one_of(p.status, {schlagen, stechenhoch, sprungschlagen, entschlagen, stechenseite,
                        stechenunten})) {
    p.nEndurance -= dt / 2;
    if (p.nEndurance < 0.2f) {
      p.status = hecheln;
      anim();
    }
  }

  bool dust = false;
  // The smaller range makes a runner raise dust about twice as often as a walker.
  if (p.status == Gehen) dust = rnd(float(Random(120)) * ff) == 0;
  else if (p.status == rennen) dust = rnd(float(Random(60)) * ff) == 0;
  if (dust) {
    const int32_t tex = dust_texture(cell(p.x, p.y - 1), zone);
    if (tex > 0)
      spawn_dust_particle(true, 512, p.x, p.y + float(Random(16)) / 40, p.z, 0.35f, tex, false);
  }

  // A restore value of 4 gives one endurance a second; energy and mana need 12 for that.
  p.nEndurance = std::min(p.nEndurance + float(get_EnduranceRestore()) * dt / 4,
                          float(playerdata.endurance));
  p.nenergy = std::min(p.nenergy + float(get_EnergyRestore()) * dt / 12, float(playerdata.energy));
  p.nMana = std::min(p.nMana + float(get_ManaRestore()) * dt / 12, float(playerdata.mana));
  for (float* t : {&hurt_energy, &hurt_endurance, &spell_cooldown, &hurt_food})
    if (*t > 0) *t -= dt;
  if (p.nSpeedup > 0) {
    p.nSpeedup -= dt;
    s *= 2;
  }

  // Taking coins skips lava and air for this update only, as the cell is empty on the next.
  if (!pick_up_cell(p)) {
    if (lava(p)) return true;
    if (air(p, dt)) return true;
  }
  recover_stamina(p, dt, ff);
  return false;
}

void needs_catch_breath(MeshPlayer& p) {
  // Strikes give out below 0.2, but standing up takes a whole unit, so he does not flicker between
  // panting and striking.
  if (p.status == TStatus::hecheln && p.nEndurance >= 1) {
    p.status = TStatus::Stehen;
    p.nrotateyhead = 0;
    anim();
    sound(p, 54, 56);
  }
}

void needs_actions(MeshPlayer& p, float dt, float ff) {
  if (!holds_active(p)) action_progress = 0;
  if (fightmode) fight_actions(p, dt);
  // fight_actions runs first, so a blow begun in this update already keeps the use slot from
  // working.
  if (use_slot >= 0 && !fighting(p.status)) {
    work(p, p.isFClicked, true, use_slot, ff);
  } else if (!fightmode) {
    if (p.isLeftClicked > 0 && mouse_down) work(p, p.isLeftClicked, true, -1, ff);
    else if (p.isRightClicked > 0) work(p, p.isRightClicked, false, -1, ff);
    else if (p.status == TStatus::fliegen) p.status = TStatus::fallen;
  }
}

// An update ended early by a hit does not come here, so talk_npc keeps its value.
void needs_end() { talk_npc = 0; }

}  // namespace vdx
