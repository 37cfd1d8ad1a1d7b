/*
 * Holds the fixed file names of the game's meshes and textures, most of them in numbered slots,
 * plus the bone and frame tables for its animated models. The fill functions size their lists with
 * empty entries and then place names through a few small helpers, so the slot number decides where
 * a name sits. The finished AssetNames is built once, on the first asset_names() call, and is
 * handed out read-only. all_asset_files() flattens it into one list of distinct names, working out
 * the monster files from their base names on the way. The model tables are separate static lists
 * tied to each other and to the player meshes by plain strings, so a rename has to be made in each
 * place that spells the name.
 */
#include "shell/asset_names.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace vdx {
namespace {

// Short forms for the tables below. M is the default in each helper, so a row without a pair
// argument lands in the main pair, and T has to be written out.
constexpr AssetPair M = AssetPair::main;
constexpr AssetPair T = AssetPair::temp;

// Other helpers write slots through here. The index is checked by at(), so a slot beyond the
// assigned size throws instead of writing past the end; a negative index turns into a huge size_t
// and throws as well. Writing the same slot twice silently keeps the later name.
void put(NameList& t, int32_t i, std::string name, AssetPair p = M, bool shaders = false) {
  t.at(static_cast<size_t>(i)) = AssetName{std::move(name), p, shaders};
}

// Several names in consecutive slots from `first`.
void put_list(NameList& t, int32_t first, std::initializer_list<const char*> names,
              AssetPair p = M, bool shaders = false) {
  // The position in the list is the slot, so inserting or deleting a name in the middle shifts all
  // names after it. Append at the end, or start a new call at a free slot.
  for (const char* n : names) put(t, first++, n, p, shaders);
}

// Slots first..first+count-1 get prefix + number + suffix, numbers from `from`.
void put_run(NameList& t, int32_t first, int32_t count, const std::string& prefix,
             int32_t from, const std::string& suffix, AssetPair p = M, bool shaders = false) {
  // Slot and number advance together but start apart: first 13, count 4, from 1 with "Cloud_" and
  // ".png" gives Cloud_1.png in slot 13 up to Cloud_4.png in slot 16. Numbers are not padded;
  // names with leading zeros need two_digits() or a prefix that already holds the zeros.
  for (int32_t k = 0; k < count; ++k)
    put(t, first + k, prefix + std::to_string(from + k) + suffix, p, shaders);
}

// Pads to two places: 7 gives "07", while 10 stays "10".
std::string two_digits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// For assets that have a field of their own instead of a slot in a list; pair and flag default as
// in put().
AssetName one(std::string name, AssetPair p = M, bool shaders = false) {
  return AssetName{std::move(name), p, shaders};
}

// Fills the interface images, the button images and the particle textures. Each list must be
// assigned before the first put, because put() writes only into slots that already exist.
void fill_menu(AssetNames& a) {
  NameList& g = a.gui_textures;
  g.assign(kGuiTextures, {});
  // This call covers slots 0 to 113 without a gap, and the numbered cursor images start right
  // behind it at 114. One more name here would be overwritten by maus-slot-01.png.
  put_list(g, 0, {"bar_empty.png", "mauszeiger.png", "teamtovk.jpg", "teamysol.jpg",
                  "credits1.jpg", "credits2.jpg", "teampry.jpg", "pause.png", "male.png",
                  "female.png", "warrior.png", "miner.png", "wizard.png",
                  "Icon_Cube_Shield.png", "tutorial_on.jpg", "Icon_Overview_Question.png",
                  "Verdanix.png", "infofeld.png", "infofeld_hell.png", "keys-cursor.png",
                  "keys-wasd.png", "keys-space.png", "Joystick.png", "slot_gold.png",
                  "slot_silber.png", "uhr-hintergrund.png", "uhr-zifferblatt.png",
                  "maushand.png", "WorldMonster1.jpg", "WorldMonster2.jpg",
                  "tutorial_off.jpg", "uhr-zeiger.png", "slot_hell.png",
                  "minislot_button_up.png", "minislot_button_down.png",
                  "minislot_health_empty.png", "minislot_health_full.png",
                  "minislot_endurance_empty.png", "minislot_endurance_full.png",
                  "minislot_mana_empty.png", "minislot_mana_full.png",
                  "minislot_skill_empty.png", "minislot_skill_full.png", "icon_overview.png",
                  "minislot_food.png", "minislot_poison.png", "bar4_full.png", "FileSlot.jpg",
                  "Icon_Cube_Fire.png", "rahmen32x32_voll.png",
                  "rahmen32x32_balken_links.png", "rahmen32x32_balken_unten.png",
                  "rahmen32x32_balken_rechts.png", "rahmen32x32_balken_oben.png",
                  "rahmen32x32_ecke_unten_links.png", "rahmen32x32_ecke_unten_rechts.png",
                  "rahmen32x32_ecke_oben_links.png", "rahmen32x32_ecke_oben_rechts.png",
                  "slot_chest.png", "minislot_button_right.png", "Icon_Cube_Power.png",
                  "Icon_Cube_Endurance.png", "Icon_Cube_Magic.png",
                  "Icon_Cube_Intelligence.png", "Icon_Cube_Fighting.png",
                  "Icon_Cube_Running.png", "Icon_Cube_Jumping.png", "Icon_Cube_Energy.png",
                  "Icon_Cube_Mining.png", "Icon_Cube_Enchant.png", "Icon_Cube_Alchemy.png",
                  "Icon_Cube_Mana.png", "Icon_Cube_Engineering.png", "Icon_Cube_Trading.png",
                  "Icon_Cube_MagicEye.png", "Icon_Overview_Action.png",
                  "Icon_Overview_Inventory.png", "Icon_Overview_Char.png",
                  "Icon_Overview_ForceQuit.png", "Icon_Overview_Map.png",
                  "Icon_Overview_Dress.png", "Icon_Overview_Awards.png",
                  "Icon_Overview_Quests.png", "Icon_Overview_SaveAll.png",
                  "Icon_Overview_SaveBuilding.png", "Icon_Overview_History.png",
                  "Icon_Overview_Controls.png", "iconskull.png", "iconcoin.png",
                  "icon_cube_Climbing.png", "Icon_Cube_Poison.png", "keys-F1F10.png",
                  "Cursor-Dress.png", "Icon_Cube_Trash_Can.png", "TrophyGold.png",
                  "TrophyUnknown.png", "maus_links_slot.png", "Icon_Cube_Oxygen.png",
                  "minislot_empty.png", "bar1_full.png", "bar2_full.png", "bar3_full.png",
                  "Cursor-Mining.png", "Cursor-Cut.png", "Cursor-Fight.png",
                  "Cursor-Speak.png", "Cursor-Save_Remove.png", "Cursor-Pray.png",
                  "Cursor-Machine_Remove.png", "Cursor-Build.png", "Cursor-Hammer.png",
                  "Cursor-Examine_Remove.png", "Cursor-Exhausted.png",
                  "Cursor-EatDrink.png"});
  // Two runs of sixteen filled side by side: n = 1 goes to slots 114 and 131, n = 16 to 129 and
  // 146. Slot 130 between them stays empty.
  for (int32_t n = 1; n <= 16; ++n) {
    put(g, 113 + n, "maus-slot-" + two_digits(n) + ".png");
    put(g, 130 + n, "maus-bar-" + two_digits(n) + ".png");
  }
  // Continues directly after maus-bar-16.png in slot 146. Cursor-Dress.png lands in slot 151
  // although slot 92 already has it; a file may sit in several slots, and all_asset_files() lists
  // it once.
  put_list(g, 147, {"teamkasp.jpg", "Cursor-Spell.png", "WorldMonster3.jpg", "team-dwell.jpg",
                    "Cursor-Dress.png"});

  a.button_texture = one("button.png");
  a.button_texture_lit = one("button_hell.png");
  a.upgrade_button_texture = one("upgradebutton.png");
  a.upgrade_button_shadow = one("upgradebutton_shadow.png");

  NameList& p = a.particle_textures;
  p.assign(kParticleTextures, {});
  int32_t i = 0;
  // The folder is part of the stored name, so slot 0 reads particles\feuer.jpg. Adding that prefix
  // is why put_list() is not used here. The 27 names take slots 0 to 26.
  for (const char* n :
       {"feuer.jpg", "smoke.png", "glitter.png", "dirt.png", "heart.png", "acid.png",
        "hurt.png", "water.png", "magic.png", "blend.png", "brettsplitter.png",
        "steinsplitter.png", "marble.png", "crunch.png", "fuseball2.png", "rain.png",
        "snow.png", "sand.png", "blink.png", "glitter2.png", "glitter3.png", "glitter4.png",
        "glittermono.jpg", "miniattack.png", "minifire.png", "minimagic.png",
        "snowsplitter.png"})
    put(p, i++, std::string("particles\\") + n, T);
}

// Fills the player's meshes and textures and the list of monster base names. The slot numbers
// leave gaps between groups; a gap keeps an empty name, so code that walks these lists has to
// expect empty entries.
void fill_player(AssetNames& a) {
  NameList& m = a.player_meshes;
  m.assign(kPlayerMeshes, {});
  put_list(m, 0, {"held.x", "iconspitzhacke.x", "iconaxt.x", "hammer.x", "schwert.x",
                  "hexenbesen.x", "hose.x", "zauberstab.x"});
  put_list(m, 10, {"editor.x", "cursor1.x", "homearrow.x"});
  put(m, 13, "schuhe.x", T);
  put_list(m, 14, {"iconschwert.x", "iconkatana.x"});
  put_list(m, 17, {"ShieldWood.x", "ShieldMetal.x"});
  // Ten heads fill slots 20 to 29 exactly, and helm1.x follows at 30. An eleventh head added here
  // would be overwritten by the next call.
  put_list(m, 20, {"kopfFemale.x", "kopf.x", "kopfMale.x", "kopf2.x", "monsterkopf001.x",
                   "monsterkopf002.x", "kopf-rocky.x", "kopf-woody.x", "kopf-icer.x",
                   "kopf-ork.x"},
           T);
  put_list(m, 30, {"helm1.x", "zauberhut-stroh.x", "zauberhut-stoff.x", "helm2.x",
                   "spitzhacke.x", "axt.x", "fackelbone.x"});
  put_list(m, 40, {"oberteil.x", "busen.x", "MondHelm.x", "Harnisch.x", "Schulter-links.x",
                   "Schulter-rechts.x"});
  put_list(m, 50, {"hand_rechts.x", "hand_links.x", "arm_links.x", "arm_rechts.x",
                   "fuesse.x", "beine.x", "koerper.x", "hals.x", "katana.x"});
  put_list(m, 60, {"frisur2.x", "frisur1.x", "frisur-male2.x"});
  // frisur-male2.x is in slot 62 and again in slot 65, so looking up a slot by file name is
  // ambiguous for it.
  put_list(m, 65, {"frisur-male2.x", "frisur-glatze.x", "frisur-male.x"});

  NameList& t = a.player_textures;
  t.assign(kPlayerTextures, {});
  // Slot 0 is left empty. The last argument sets the shaders flag on each name in the call, here
  // the bump and mask maps; colour textures such as those in the next call keep the default false.
  put_list(t, 1, {"held-koerper-bump.jpg", "held-koerper-mask.jpg"}, M, true);
  put_list(t, 3, {"spitzhacke-wood.jpg", "spitzhacke-copper.jpg", "spitzhacke-iron.jpg",
                  "spitzhacke-silver.jpg", "spitzhacke-gold.jpg", "axt.jpg", "axt-metal.jpg",
                  "hexenbesen.jpg", "hammer.jpg", "hammer-metal.jpg", "schuhe.jpg",
                  "schuhe-copper.jpg", "schuhe-iron.jpg", "schuhe-silver.jpg",
                  "schuhe-gold.jpg"});
  put_list(t, 20, {"box.png", "cursor.png", "homearrow.png", "boxred.png", "boxorange.png",
                   "boxgreen.png"});
  put_list(t, 29, {"holzschwert.jpg", "kupferschwert.jpg", "metallschwert.jpg",
                   "silberschwert.jpg", "goldschwert.jpg", "kupferkatana.jpg",
                   "eisenkatana.jpg", "silberkatana.jpg", "goldkatana.jpg"});
  put(t, 39, "zauberstab.jpg");
  // Hair, face and body colours are numbered from 1 in the file names but packed tightly in the
  // slots: frisur1-1.jpg is slot 40, frisur1-5.jpg is slot 44, and frisur2-1.jpg follows at 45. A
  // sixth colour for the first style would need new slot numbers behind it.
  put_run(t, 40, 5, "frisur1-", 1, ".jpg");
  put_run(t, 45, 5, "frisur2-", 1, ".jpg");
  put_run(t, 50, 4, "kopfmale", 1, ".jpg");
  put_run(t, 54, 4, "kopffemale", 1, ".jpg");
  put_list(t, 58, {"held-kopf-bump.jpg", "held-kopf-mask.jpg"}, M, true);
  put_run(t, 60, 4, "held-koerper", 1, ".jpg");
  put_run(t, 64, 4, "held-koerper-frau", 1, ".jpg");
  put_list(t, 70, {"harnischleder.png", "kettenhemdkupfer.png", "kettenhemdeisen.png",
                   "kettenhemdsilber.png", "kettenhemdgold.png", "harnischkupfer.png",
                   "harnischeisen.png", "harnischsilber.png", "harnischgold.png"});
  put_list(t, 80, {"oberteil-miner.jpg", "oberteil-zauberer.jpg", "oberteil-bauer.jpg",
                   "oberteil-drk.jpg", "oberteil-merchant.jpg", "oberteil-kingsky.jpg",
                   "oberteil-kingunder.jpg", "kettenhemdkupfermonster.png",
                   "kettenhemdeisenmonster.png"});
  put_list(t, 90, {"hoseleder.png", "kettenhosekupfer.png", "kettenhoseeisen.png",
                   "kettenhosesilber.png", "kettenhosegold.png", "hosekupfer.png",
                   "hoseeisen.png", "hosesilber.png", "hosegold.png", "hosemagic.jpg",
                   "hoserot.jpg", "kettenhosekupfermonster.png",
                   "kettenhoseeisenmonster.png"});
  put_list(t, 110, {"helmleder.png", "helmkupfer.png", "helmeisen.png", "helmsilber.png",
                    "helmgold.png", "zauberhut-stroh.jpg", "zauberhut-stoff.jpg",
                    "zauberhut-stoff2.jpg", "zauberhut-stoff3.jpg"});
  put_list(t, 120, {"ShieldWood.png", "ShieldCopper.png", "ShieldIron.png",
                    "ShieldSilver.png", "ShieldGold.png"});
  put_list(t, 130, {"helm2kupfer.png", "helm2eisen.png", "helm2silber.png", "helm2gold.png",
                    "mondhelm.png"});
  // held-kopf-bump.jpg and held-kopf-mask.jpg also sit in slots 58 and 59. A change of file has to
  // be made in both places.
  put_list(t, 140, {"held-kopf-bump.jpg", "held-kopf-mask.jpg", "kopffemale1-bump.jpg",
                    "kopffemale1-mask.jpg"},
           M, true);
  put_run(t, 150, 4, "held-kopf", 1, ".jpg");
  put_run(t, 154, 4, "held-kopf-frau", 1, ".jpg");
  // The "00" is fixed text, so this pattern works for single-digit numbers only. busen3-001.jpg
  // goes to slot 160 and busen3-004.jpg to 163.
  for (int32_t n = 1; n <= 4; ++n) put(t, 159 + n, "busen3-00" + std::to_string(n) + ".jpg");
  put_list(t, 170, {"schulterschutz-saints.jpg", "schulterschutz-cursed.jpg"});

  // The position is the slot number that monster_timeline() switches on: spike is 0, Spikey is 8
  // and Elementar is 10. Reordering the list would give monsters another one's frame ranges. These
  // are base names; monster_files() adds the endings.
  a.monster_models = {"spike", "fledermaus", "Mumie", "Skully", "Biene", "spinne",
                      "Blob",  "Flydemon",   "Spikey", "Kroete", "Elementar"};
}

// Fills the backgrounds, the blocks and the animated textures. Several of these lists mix both
// asset pairs, so the pair belongs to the slot and not to the list.
void fill_world(AssetNames& a) {
  a.back_meshes.assign(kBackMeshes, {});
  put_list(a.back_meshes, 0, {"backgrass1.x", "backgrass2.x", "backdesert.x"});

  NameList& b = a.back_textures;
  b.assign(kBackTextures, {});
  put_list(b, 0, {"Back-SkyGround.jpg", "Back-SpaceSky.jpg", "Back-Space.jpg", "Back-Sky.jpg",
                  "Back-SkyGround2.jpg", "Back-Sand.jpg", "Back-SkyGroundSnow.jpg",
                  "Back-Ground.jpg", "Back-GroundSand.jpg", "Back-GroundSnow.jpg",
                  "Back-Underground.jpg", "Back-SkyGroundBad.jpg", "Back-GroundBad.jpg"});
  put_run(b, 13, 4, "Cloud_", 1, ".png");
  put_run(b, 17, 4, "starsmall", 1, ".png");
  put_run(b, 21, 4, "starmed", 1, ".png");
  put_list(b, 25, {"Back-SkyGroundStone.jpg", "Back-GroundStone.jpg",
                   "Back-SkyGroundSwamp.jpg", "Back-GroundSea.jpg", "Back-SkyGroundSea.jpg",
                   "Back-SkyGroundJungle.jpg", "Back-GroundSwamp.jpg", "Back-GroundJungle.jpg",
                   "Back-DeepSpace.jpg"});

  NameList& bm = a.block_meshes;
  bm.assign(kBlockMeshes, {});
  put(bm, 0, "wasser-front.x", T);
  // The file numbers start at 0 here but the slots at 1, because slot 0 is wasser-front.x:
  // quaderblock0.x is slot 1 and quaderblock7.x is slot 8.
  put_run(bm, 1, 8, "quaderblock", 0, ".x");
  put_list(bm, 9, {"stein.x", "grassstein.x", "wandblock.x", "tile.x", "glastile.x",
                   "wasser-left.x", "wasser-right.x", "wasser-deckel.x", "liane.x",
                   "quaderblock_doppel1.x", "wandblock_doppel.x", "spiderweb.x",
                   "ecke-natur.x", "ecke-natur2.x"});
  put(bm, 29, "holzsteg.x");
  // Names the same file as block mesh slot 1, but is kept as a field of its own, so changing one
  // does not change the other.
  a.grassstein_fallback = one("quaderblock0.x");

  NameList& bt = a.block_textures;
  bt.assign(kBlockTextures, {});
  put_list(bt, 0, {"boden1-1.jpg", "boden1-2.jpg", "boden1-3.jpg", "boden1-4.jpg",
                   "stein.jpg", "gravel2.jpg", "kupfer.jpg", "eisen.jpg", "gravel3.jpg",
                   "gravel4.jpg", "sand.jpg", "ice.jpg", "organic.jpg", "organicback.jpg",
                   "granit.jpg", "grassstein.png", "grassstein2.png", "brick.jpg",
                   "brickwood.jpg", "brickglass.png", "bricksand.jpg", "bricklava.jpg",
                   "brickcopper.jpg", "brickiron.jpg", "bricksilver.jpg", "brickgold.jpg",
                   "organicgras.png"});
  // The maps follow the order of the six textures in slots 4 to 9. The mask is 23 slots further
  // and the bump 29: eisen.jpg is slot 7, eisen-mask.jpg slot 30 and eisen-bump.jpg slot 36.
  // Reordering either group breaks that match.
  put_list(bt, 27, {"stein-mask.jpg", "gravel2-mask.jpg", "kupfer-mask.jpg", "eisen-mask.jpg",
                    "gravel3-mask.jpg", "gravel4-mask.jpg", "stein-bump.jpg",
                    "gravel2-bump.jpg", "kupfer-bump.jpg", "eisen-bump.jpg",
                    "gravel3-bump.jpg", "gravel4-bump.jpg", "holzsteg.jpg"},
           M, true);
  put_list(bt, 42, {"normals.jpg", "tile-mask.jpg", "glass-bump.jpg"}, T, true);
  // The same two files are already in slots 33 and 27 under the main pair; here they are entered
  // again for the temp pair. Note that the bump comes first here, while in the block above the
  // masks do.
  put_list(bt, 65, {"stein-bump.jpg", "stein-mask.jpg"}, T, true);
  put_run(bt, 45, 6, "glass", 1, ".png", T);
  // Follows glass6.png in slot 50 and ends at slot 57, just before the next call at 58.
  put_list(bt, 51, {"sandback.png", "iceback.png", "liane.png", "GrasDschungel.png",
                    "BodenMagma.jpg", "BodenMushroom.jpg", "GroundBack.jpg"},
           T);
  put_list(bt, 58, {"spiderweb1.png", "spiderweb1.png", "earthstone.png", "grasEcke.png",
                    "jungleEcke.png", "SurfaceMoon.jpg"});
  // wall01.jpg goes to slot 68 and wall10.jpg to 77; slot 67 stays empty because n starts at 1.
  for (int32_t n = 1; n <= 10; ++n) put(bt, 67 + n, "wall" + two_digits(n) + ".jpg");
  put_list(bt, 84, {"wall01-mask.jpg", "wall02-mask.jpg", "wall01-bump.jpg",
                    "wall02-bump.jpg"},
           M, true);

  NameList& an = a.anim_textures;
  an.assign(kAnimTextures, {});
  // Each animation is a stretch of consecutive slots: magic1.png to magic11.png in 0 to 10, water
  // in 11 to 20 and lava in 22 to 31. Slot 21 is empty, so stepping from the last water frame to
  // the first lava frame skips one.
  put_run(an, 0, 11, "magic", 1, ".png");
  for (int32_t n = 1; n <= 10; ++n) {
    put(an, n + 10, "water_" + std::to_string(n) + "_1.png");
    put(an, n + 21, "lava_" + std::to_string(n) + ".png");
  }
}

// Fills objects, weapons and monster skins. Mesh and texture slots are numbered independently, so
// an object generally has a different number in each list.
void fill_objects(AssetNames& a) {
  NameList& om = a.object_meshes;
  om.assign(kObjectMeshes, {});
  put_list(om, 0, {"fackel.x", "feuerschale001.x", "feuerschale002.x"});
  put_list(om, 3, {"baum_unten.x", "baum_stamm.x", "baum_stamm_ast.x", "baum_stamm_2ast.x",
                   "baum_kopf.x", "baum_kopfsumpf.x"},
           T);
  // The texture list has no entry for stuhl.x, so from there on the two lists drift apart:
  // werkbank.x is mesh slot 22 and werkbank.jpg is texture slot 21. kessel.x fills slots 34 and
  // 35, since one mesh can serve two kettles with different textures.
  put_list(om, 20, {"tisch.x", "stuhl.x", "werkbank.x", "bett.x", "bretter-tuer.x",
                    "tisch2.x", "schrank.x", "amboss.x", "kommode.x", "ledersegel.x",
                    "kamin.x", "arkaner_Verzauberer.x", "chest.x", "vase.x", "kessel.x",
                    "kessel.x", "sprungbrett.x", "webstuhl.x", "portal.x", "tuerrahmen.x",
                    "nekro_Schrank.x", "nekro_Schrank_leer.x", "nekro_Schrank_book.x",
                    "egypt_Schrank.x", "egypt_Schrank_leer.x", "verdorben_Schrank.x",
                    "verdorben_Schrank_leer.x", "schrein.x", "chestzu.x", "kiste.x",
                    "tonne.x", "mushroomlamp.x", "magmalamp.x", "pilzkopf.x"},
           T);
  put_run(om, 54, 4, "gallerypicture", 1, ".x", T);
  put_list(om, 58, {"sacaltar.x", "steintisch.x", "tafeltisch.x", "tisch3.x",
                    "kronleuchter.x"},
           T);
  put_run(om, 64, 4, "kaktus", 1, ".x", T);
  put_list(om, 70, {"saw_shaft.x", "spikes.x"}, T);
  put(om, 75, "saw_blade.x", T);
  put_list(om, 80, {"kanonenstein-gestell.x", "Kanonenstein-Kanone.x", "schneemann.x",
                    "chinawimpel.x", "kanonenkralle.x", "wasserspeier.x"},
           T);
  put_list(om, 90, {"Pokal1.x", "Pokal-Fuss.x", "Pokal-Baum.x"}, T);

  NameList& ot = a.object_textures;
  ot.assign(kObjectTextures, {});
  put(ot, 0, "fackel.jpg", T);
  put_list(ot, 1, {"feuerschale001.png", "feuerschale002.png"});
  put_list(ot, 3, {"feuerschale001-bump.png", "feuerschale002-bump.png",
                   "feuerschale001-MASK.png", "feuerschale002-MASK.png", "fackel-bump.png",
                   "fackel-MASK.png"},
           M, true);
  put_list(ot, 9, {"baum_mit_gruen.png", "baum_tot.png", "baum_eis.png"});
  put_list(ot, 12, {"baum-bump.png", "baum-mask.png"}, M, true);
  put(ot, 14, "baum_kopfsumpf.png");
  put_list(ot, 20, {"tisch.jpg", "werkbank.jpg", "bett.jpg", "bretter-tuer.jpg", "tisch2.jpg",
                    "schrank.jpg", "amboss.jpg", "kommode.jpg", "ledersegel.jpg", "kamin.jpg",
                    "arkaner_Verzauberer.jpg", "chest.jpg", "vase.jpg", "kochkessel.jpg",
                    "zauberkessel.jpg", "webstuhl.png"});
  // These four files are also listed as portal_frames in fill_base().
  put_run(ot, 36, 4, "portal", 1, ".png");
  put_list(ot, 40, {"nekro_schrank.png", "vase-egypt.jpg", "vase-ice.jpg", "vase-jungle.jpg",
                    "vase-damned.jpg", "nekro_schrank_book.png", "egypt_schrank.png",
                    "verdorben_schrank.png", "schrein.png", "kiste.png", "baum_dschungel.jpg",
                    "mushroomlamp.jpg", "magmalamp.jpg", "pilzkopf.jpg", "pilzfuss.jpg"});
  put_list(ot, 55, {"schrein-bump.jpg", "schrein-mask.jpg"}, M, true);
  put_list(ot, 57, {"Gitter.png", "portalaus.png", "sacaltar.jpg", "steintisch.jpg",
                    "tafeltisch.jpg", "tisch3.jpg", "kronleuchter.jpg"});
  put_run(ot, 97, 4, "kaktus", 1, ".png");
  put_list(ot, 101, {"kaktus-bump.png", "kaktus-mask.png"}, M, true);
  put_list(ot, 103, {"saw.png", "spikes.png"});
  put_list(ot, 105, {"saw-bump.png", "saw-mask.png", "spikes-bump.png", "spikes-mask.png"}, M,
           true);
  put_list(ot, 109, {"placeholder-monster.png", "placeholder-magic.png",
                     "placeholder-human.png", "knochenfackel.jpg"});
  // Slots 120 and 121 are used in cannon_textures too, with other files, so a number in this range
  // needs to be read together with the list it refers to.
  put_run(ot, 120, 6, "gallerypicture", 1, ".jpg");
  put_list(ot, 130, {"schrein-energy.jpg", "schrein-mana.jpg", "schrein-endurance.jpg",
                     "schrein-speed.jpg", "schrein-power.jpg", "schrein-empty.jpg",
                     "schneemann.jpg", "chinawimpel.jpg", "kanonenkralle.jpg",
                     "wasserspeier.jpg", "pokal1copper.jpg", "pokal1silver.jpg",
                     "pokal1gold.jpg"});
  put_list(ot, 144, {"copper.jpg", "silver.jpg", "gold.jpg"});

  // Has the same size and numbering as object_textures but is a list of its own because the slots
  // collide: 61 to 63 already hold tafeltisch.jpg, tisch3.jpg and kronleuchter.jpg there.
  NameList& maps = a.object_maps;
  maps.assign(kObjectTextures, {});
  int32_t i = 61;
  for (const char* base :
       {"tisch", "werkbank", "bett", "bretter-tuer", "tisch2", "schrank", "amboss", "kommode",
        "ledersegel", "kamin", "arkaner_Verzauberer", "chest", "vase", "kochkessel",
        "zauberkessel", "webstuhl", "nekro_schrank", "kiste"}) {
    // Each base name takes two slots, bump first. tisch gets 61 and 62, werkbank 63 and 64, and
    // the eighteenth, kiste, gets 95 and 96. The cactus textures of object_textures begin at 97,
    // so adding a base name here would reuse their numbers.
    put(maps, i++, std::string(base) + "-bump.jpg", M, true);
    put(maps, i++, std::string(base) + "-mask.jpg", M, true);
  }

  // Kept apart from object_textures for the same reason as object_maps: slots 120 and 121 belong
  // to gallery pictures there. It is assigned at full size so that the shared numbering can be
  // used as it is.
  a.cannon_textures.assign(kObjectTextures, {});
  put_list(a.cannon_textures, 120, {"kanonenstein-gestell.jpg", "Kanonenstein-Kanone.jpg"});

  a.weapon_meshes.assign(kWeaponMeshes, {});
  put_list(a.weapon_meshes, 0, {"Spikeyknueppel.x", "Spikey-riesenaxt.x"}, T);

  NameList& s = a.monster_skins;
  // Uses slot 0, 10 to 14 and 20 to 41; the slots between these groups are empty.
  s.assign(kMonsterSkins, {});
  put(s, 0, "Spikeyknueppel.jpg", T);
  put_list(s, 10, {"stoney.jpg", "skeleton.png", "goblinskin.png", "saurimanskin.png",
                   "goblinskinIce.png"},
           T);
  put_list(s, 20, {"Kopfstoney.jpg", "Kopfskeleton.jpg", "Kopfschmied.jpg", "KopfMerchant.jpg",
                   "KopfGerber.jpg", "KopfKrankenschwester.jpg", "goblinhead.png",
                   "KopfRitter.png", "KopfOger.png", "KopfZauberer1.png", "KopfZauberer2.png",
                   "blob-black.png", "blob-gruen.png", "KopfSkyKing.png",
                   "KopfGoldschmied.png", "KopfSauriman.png", "KopfAlchemist.png",
                   "GoblinHeadIce.png", "Kopf-Rocky.png", "kopf-woody.jpg", "Kopf-Icer.png",
                   "Kopf-Ork.png"},
           T);
}

void fill_items(AssetNames& a) {
  NameList& t = a.item_textures;
  t.assign(kItemTextures, {});
  put_list(t, 0, {"itemheart.png", "itemskull.png", "itemcoin.jpg", "item_fell.png",
                  "holz.jpg", "itemerz_kohle.jpg", "itemerz_kupfer.jpg", "itemerz_eisen.jpg",
                  "itemerz_silber.jpg", "itemerz_gold.jpg", "itembarren_kupfer.jpg",
                  "itembarren_eisen.jpg", "itembarren_silber.jpg", "itembarren_gold.jpg",
                  "itemflasche_rot.jpg", "itemflasche_gruen.jpg", "itemflasche_blau.jpg"});
  put_run(t, 17, 4, "item_book", 1, ".jpg");
  put_list(t, 21, {"item_meteorit.jpg", "item_air.jpg", "item_earth.jpg", "item_fire.jpg",
                   "item_water.jpg", "item_leather.jpg", "item_stoff.jpg",
                   "itemflasche_gelb.jpg", "itemflasche_gift.jpg"});
  put_list(t, 30, {"itemheart-bump.png", "itemheart-mask.png", "itemskull-bump.png",
                   "itemskull-mask.png", "itemcoin-bump.jpg", "itemcoin-mask.jpg"},
           M, true);
  // One bump and one mask for the ores and one of each for the bars, where the colour textures
  // have a file per metal.
  put_list(t, 38, {"itemerz-bump.jpg", "itemerz-mask.jpg", "itembarren-bump.jpg",
                   "itembarren-mask.jpg"},
           M, true);
  put_list(t, 50, {"item-steak-roh.jpg", "item-steak-gar.jpg", "item-steak-gift.jpg",
                   "item-apfel.jpg", "item-potatoe.png", "item-orange.png",
                   "item-apfelverdorben.png"});
  for (int32_t n = 1; n <= 6; ++n) put(t, 69 + n, "napf00" + std::to_string(n) + ".png");
  put_list(t, 76, {"coinjar.jpg", "treasure.jpg", "bones.png"});

  NameList& m = a.item_meshes;
  m.assign(kItemMeshes, {});
  put_list(m, 0, {"itemheart.x", "itemskull.x"});
  put_list(m, 2, {"itemcoin.x", "item_fell.x", "itemholz.x"}, T);
  // Five ore slots share one mesh and differ in the texture of the same number, such as
  // itemerz_kohle.jpg in 5 and itemerz_gold.jpg in 9. The bars in 10 to 13 and the books in 17 to
  // 20 work the same way.
  for (int32_t k = 5; k <= 9; ++k) put(m, k, "itemerz.x", T);
  for (int32_t k = 10; k <= 13; ++k) put(m, k, "itembarren.x", T);
  put_list(m, 14, {"itemflasche_rot.x", "itemflasche_gruen.x", "itemflasche_blau.x"}, T);
  for (int32_t k = 17; k <= 20; ++k) put(m, k, "item_book.x", T);
  put_list(m, 21, {"item_stoff.x", "item_Elementary.x", "itemerz.x"}, T);
  put_list(m, 24, {"item-steak.x", "item-apfel.x"});
  put_list(m, 27, {"item_fell.x", "itemflasche_rot.x", "itemflasche_blau.x", "coinjar.x",
                   "treasure.x", "bones.x"},
           T);
  put(m, 40, "napf.x");

  a.plant_meshes.assign(kPlantMeshes, {});
  a.plant_textures.assign(kPlantTextures, {});
  // The texture list is three blocks of kPlants entries: colours, then bumps, then masks. Plant 1
  // uses entries 0, kPlants and 2 * kPlants. Raising kPlants needs room for three entries per
  // plant in kPlantTextures and one in kPlantMeshes, otherwise put() throws.
  for (int32_t n = 1; n <= kPlants; ++n) {
    const std::string b = "bodenpflanze" + std::to_string(n);
    put(a.plant_meshes, n - 1, b + ".x");
    put(a.plant_textures, n - 1, b + ".png");
    put(a.plant_textures, kPlants + n - 1, b + "-bump.png", M, true);
    put(a.plant_textures, 2 * kPlants + n - 1, b + "-mask.png", M, true);
  }

  a.bullet_meshes.assign(kBulletMeshes, {});
  put_list(a.bullet_meshes, 0, {"sphere.x", "sphere.x"});
  // The first two slots are spheres, so rune1.x is slot 2 and rune8.x is slot 9.
  put_run(a.bullet_meshes, 2, 8, "rune", 1, ".x");
  a.rune_textures.assign(kRuneTextures, {});
  put(a.rune_textures, 0, "rune.jpg");

  a.grass_textures.assign(kGrassTextures, {});
  put_list(a.grass_textures, 0, {"gras1.png", "gras2.png", "gras3.png", "gras1v.png",
                                 "gras2v.png", "gras3v.png"},
           T);
  // sphere.x also fills bullet slots 0 and 1, but in the main pair; this entry is in the temp
  // pair.
  a.magic_mesh = one("sphere.x", T);
  a.water_mesh = one("wasser-front.x", T);
  a.ghost_texture = one("GhostTexture.png");
  a.indicator_texture = one("indicator.png");
  a.dist_normals = one("DistNormals.png");
}

void fill_base(AssetNames& a) {
  a.tex_empty = one("empty.png");
  a.tex_normals = one("normals.jpg");
  a.tex_specular = one("specular.jpg");
  a.tex_specularmetal = one("specularmetal.jpg");
  a.tex_specularground = one("specularground.jpg");
  a.tex_speculardark = one("speculardark.jpg");
  a.editor_mesh = one("editor.x");
  a.logo = one("Verdanix.png");
  // File numbers start at 1 and array positions at 0. Unlike put(), this subscript is not range
  // checked, so portal_frames must hold at least four entries.
  for (int32_t n = 1; n <= 4; ++n) a.portal_frames[n - 1] = one("portal" + std::to_string(n) + ".png");
  a.splash = "VerdanixStart3.png";
}

// The fill functions touch separate fields, so the order of these calls does not affect the
// result.
AssetNames build() {
  AssetNames a;
  fill_menu(a);
  fill_player(a);
  fill_world(a);
  fill_objects(a);
  fill_items(a);
  fill_base(a);
  return a;
}

std::string lower(std::string s) {
  // The cast to unsigned char is needed because tolower() is undefined for negative values, which
  // a plain char can hold for characters outside ASCII.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const AssetNames& asset_names() {
  // Built on the first call, with C++ making sure that only one thread does it. If a slot is out
  // of range, the exception from put() leaves through this call and the next call tries to build
  // again. The returned reference stays valid until the program ends.
  static const AssetNames names = build();
  return names;
}

MonsterFiles monster_files(const std::string& base) {
  MonsterFiles f;
  f.mesh = base + ".x";
  // Only the comparisons use the lower-case copy. The file names keep the spelling of base, which
  // matters where file names are case sensitive.
  const std::string lb = lower(base);
  // This monster has four colour textures instead of one, so callers must go through the whole
  // textures list. Its bump and mask are still single files.
  if (lb == "elementar")
    f.textures = {"elementar_air.jpg", "elementar_fire.jpg", "elementar_ground.jpg",
                  "elementar_water.jpg"};
  else
    f.textures = {base + ".jpg"};
  f.bump = base + "-bump.jpg";
  f.mask = base + "-mask.jpg";
  f.two_sided = lb == "biene" || lb == "blob";
  return f;
}

bool is_mesh_name(const std::string& name) {
  // The length test keeps substr() from starting before the string and also rejects a bare ".x".
  // The ending is compared without regard to case, so "HELD.X" counts as a mesh.
  return name.size() > 2 && lower(name.substr(name.size() - 2)) == ".x";
}

// Lists each distinct name once, with its kind taken from the ending and the label of the table it
// was first met in. The pair and the shaders flag are not carried over.
std::vector<AssetFile> all_asset_files() {
  const AssetNames& a = asset_names();
  std::vector<AssetFile> out;
  std::set<std::string> seen;
  auto add = [&](const std::string& n, const char* table) {
    // Empty slots are dropped here. insert() reports whether the name is new, so the test and the
    // registration are one step. The first table to add a name gives it its label, and names
    // differing only in case count as two.
    if (n.empty() || !seen.insert(n).second) return;
    out.push_back({n, is_mesh_name(n) ? AssetKind::mesh : AssetKind::texture, table});
  };
  auto add_list = [&](const NameList& l, const char* table) {
    for (const AssetName& e : l) add(e.name, table);
  };
  // Adding these first gives them the "base" label where a later table repeats them: Verdanix.png
  // is also gui slot 16, editor.x a player mesh and normals.jpg a block texture.
  for (const AssetName* e : {&a.tex_empty, &a.tex_normals, &a.tex_specular,
                             &a.tex_specularmetal, &a.tex_specularground, &a.tex_speculardark,
                             &a.editor_mesh, &a.logo})
    add(e->name, "base");
  for (const AssetName& e : a.portal_frames) add(e.name, "base");
  add_list(a.gui_textures, "gui_textures");
  for (const AssetName* e : {&a.button_texture, &a.button_texture_lit,
                             &a.upgrade_button_texture, &a.upgrade_button_shadow})
    add(e->name, "buttons");
  add_list(a.particle_textures, "particle_textures");
  add_list(a.player_meshes, "player_meshes");
  add_list(a.player_textures, "player_textures");
  for (const std::string& b : a.monster_models) {
    // AssetNames stores only the base names, so the files are derived here, each sort under a
    // label of its own.
    MonsterFiles f = monster_files(b);
    add(f.mesh, "monster_meshes");
    for (const std::string& t : f.textures) add(t, "monster_textures");
    add(f.bump, "monster_bump_textures");
    add(f.mask, "monster_mask_textures");
  }
  add_list(a.back_meshes, "back_meshes");
  add_list(a.back_textures, "back_textures");
  add_list(a.block_meshes, "block_meshes");
  add(a.grassstein_fallback.name, "block_meshes");
  add_list(a.block_textures, "block_textures");
  add_list(a.anim_textures, "anim_textures");
  add_list(a.object_meshes, "object_meshes");
  add_list(a.object_textures, "object_textures");
  // The maps and cannon textures are reported under object_textures, the list whose numbering they
  // share.
  add_list(a.object_maps, "object_textures");
  add_list(a.cannon_textures, "object_textures");
  add_list(a.weapon_meshes, "weapon_meshes");
  add_list(a.monster_skins, "monster_skins");
  add_list(a.item_meshes, "item_meshes");
  add_list(a.item_textures, "item_textures");
  add_list(a.plant_meshes, "plant_meshes");
  add_list(a.plant_textures, "plant_textures");
  add_list(a.bullet_meshes, "bullet_meshes");
  add_list(a.rune_textures, "rune_textures");
  add_list(a.grass_textures, "grass_textures");
  // sphere.x was already added with the bullet meshes and wasser-front.x with the block meshes, so
  // neither this label nor water_mesh appears in the result as the tables stand.
  add(a.magic_mesh.name, "magic_mesh");
  add(a.water_mesh.name, "water_mesh");
  add(a.ghost_texture.name, "ghost_texture");
  add(a.indicator_texture.name, "indicator_texture");
  add(a.dist_normals.name, "dist_normals");
  return out;
}

// ---- Animated models -------------------------------------------------------------------

const std::vector<BoneDef>& humanoid_bones() {
  // A parent stands before its children, so a single pass from top to bottom can build the
  // skeleton; keep that order when adding a bone. Positions are offsets from the parent: the
  // shoulder line is 3 + 1.5 + 1.5 + 1.5 = 7.5 above Koerper, and the right hand is at 7.5 - 2.4 -
  // 2.2 = 2.9. Left and right differ only in the sign of x.
  static const std::vector<BoneDef> bones = {
      {"Koerper", "", 0, 0, 0},
      {"A1", "Koerper", 0, 3.0f, 0},  // pelvis
      {"A2", "A1", 0, 1.5f, 0},
      {"A3", "A2", 0, 1.5f, 0},
      {"A4", "A3", 0, 1.5f, 0},          // shoulder line
      {"A15-22", "A4", 0, 0.7f, 0},      // neck
      {"A17-23", "A15-22", 0, 0.8f, 0},  // head
      {"H", "A17-23", 0, 3.2f, 0},       // crown
      {"F", "A3", 0, 0.6f, 1.1f},        // front of the chest
      {"AR1-10", "A4", 1.4f, 0, 0},      // right shoulder
      {"AR5-12", "AR1-10", 0, -2.4f, 0},
      {"AR10-28", "AR5-12", 0, -2.2f, 0},  // right hand
      {"AL1-30", "A4", -1.4f, 0, 0},
      {"AL5-40", "AL1-30", 0, -2.4f, 0},
      {"AL10-48", "AL5-40", 0, -2.2f, 0},  // left hand
      {"BR1-5", "A1", 0.75f, 0, 0},        // right hip
      {"BR5-9", "BR1-5", 0, -3.5f, 0},
      {"BR9-12", "BR5-9", 0, -3.3f, 0},  // right ankle
      {"BL1-5", "A1", -0.75f, 0, 0},
      {"BL5-9", "BL1-5", 0, -3.5f, 0},
      {"BL9-12", "BL5-9", 0, -3.3f, 0},
  };
  return bones;
}

// Extra bones for hand-held gear, found by mesh file name. AR10-28 is the right hand in
// humanoid_bones(), so renaming that bone must be done here too. Sword and katana use the same
// bone name and differ only in reach, 4.6 against 5.2.
const std::vector<TipBone>& gear_tip_bones() {
  static const std::vector<TipBone> tips = {
      {"fackelbone.x", "Fackel_1-0", "", 0, 3.2f, 0},
      {"zauberstab.x", "Stab1-0", "AR10-28", 0, 4.5f, 0.4f},
      {"schwert.x", "Schwert_1-28", "AR10-28", 0, -0.2f, 4.6f},
      {"katana.x", "Schwert_1-28", "AR10-28", 0, -0.2f, 5.2f},
  };
  return tips;
}

// These names repeat entries of player_meshes letter for letter, including capitals such as
// Harnisch.x. Heads, helmets and hair are not in this list.
const std::vector<std::string>& humanoid_skinned_meshes() {
  static const std::vector<std::string> names = {
      "held.x",         "hose.x",          "schuhe.x",       "oberteil.x",   "busen.x",
      "Harnisch.x",     "Schulter-links.x", "Schulter-rechts.x", "hand_rechts.x",
      "hand_links.x",   "arm_links.x",     "arm_rechts.x",   "fuesse.x",     "beine.x",
      "koerper.x",      "hals.x",          "schwert.x",      "katana.x",     "zauberstab.x",
      "spitzhacke.x",   "axt.x",           "hammer.x",       "ShieldWood.x", "ShieldMetal.x",
  };
  return names;
}

// Splits the humanoid's frames 0 to 420 into motions. Each range starts where the one before ends,
// with rest filling the stretches between movements, so moving one boundary means changing two
// entries.
const std::vector<AnimRange>& humanoid_timeline() {
  using enum Motion;
  static const std::vector<AnimRange> t = {
      {rest, 0, 10},         {idle, 10, 30},       {rest, 30, 40},      {walk, 40, 60},
      {jump, 60, 70},        {run, 70, 90},        {rest, 90, 100},     {fight_idle, 100, 140},
      {windup, 140, 152},    {strike, 152, 160},   {stab_high, 160, 180}, {stab_side, 180, 200},
      {stab_down, 200, 225}, {rest, 225, 230},     {duck, 230, 235},    {unduck, 235, 240},
      {rest, 240, 250},      {climb, 250, 270},    {rest, 270, 280},    {pain, 280, 290},
      {pain_shield, 290, 300}, {rest, 300, 310},   {swim, 310, 330},    {rest, 330, 340},
      {chop, 340, 360},      {dig, 360, 390},      {rest, 390, 400},    {drink, 400, 420},
  };
  return t;
}

// Ranges here may overlap, repeat or cut across the entries of humanoid_timeline(). jump 60 to 90
// covers that table's jump and its run, defend 180 to 185 is the start of stab_side, and roll is
// the single frame 235 between duck and unduck. fight_idle appears twice with different ends, so a
// lookup by motion alone is not unique. Changing the timeline means checking these numbers as
// well.
const std::vector<AnimRange>& humanoid_required_ranges() {
  using enum Motion;
  // The player's table, the humanoid creatures' table and the preview's looping pose.
  static const std::vector<AnimRange> r = {
      {idle, 10, 30},      {fight_idle, 100, 140}, {walk, 40, 60},      {jump, 60, 90},
      {run, 70, 90},       {windup, 140, 152},     {strike, 152, 160},  {stab_high, 160, 180},
      {stab_side, 180, 200}, {defend, 180, 185},   {stab_down, 200, 225}, {duck, 230, 235},
      {roll, 235, 235},    {unduck, 235, 240},     {climb, 250, 270},   {pain, 280, 290},
      {pain_shield, 290, 300}, {swim, 310, 330},   {chop, 340, 360},    {dig, 360, 390},
      {drink, 400, 420},   {fight_idle, 100, 139},
  };
  return r;
}

// slot is the position in monster_models. Motions differ between the tables, so a caller cannot
// count on finding a given one: the spider has only walk, and the toad has hop but no walk.
const std::vector<AnimRange>& monster_timeline(int32_t slot) {
  using enum Motion;
  // Kinds 0 and 8 (and the mummy's single range) fight on two legs; flyers flap; the rest
  // crawl, hop or float.
  static const std::vector<AnimRange> fighter = {
      {idle, 0, 40},    {pain, 40, 60},   {rest, 60, 70},     {walk, 70, 140},
      {fall, 140, 150}, {jump, 150, 180}, {rest, 180, 270},   {strike, 270, 290},
      {strike, 290, 335}, {die, 335, 380}};
  // Here the second range starts one frame after the first ends, while the other tables reuse the
  // end frame as the next start.
  static const std::vector<AnimRange> bat = {{fly, 0, 9}, {die, 10, 30}};
  static const std::vector<AnimRange> mummy = {{rest, 0, 25}, {walk, 25, 81}};
  static const std::vector<AnimRange> skull = {{idle, 0, 40}, {bite, 40, 120}};
  static const std::vector<AnimRange> spider = {{walk, 0, 12}};
  static const std::vector<AnimRange> toad = {{idle, 0, 20}, {rest, 20, 30}, {hop, 30, 62}};
  static const std::vector<AnimRange> other = {{rest, 0, 10},   {idle, 10, 30},
                                               {rest, 30, 40},  {walk, 40, 70},  {fly, 70, 100},
                                               {run, 100, 140}, {die, 140, 190}};
  // Gives the default case something to return by reference, so an unknown slot yields an empty
  // table and not an error.
  static const std::vector<AnimRange> none;
  switch (slot) {
    case 0: case 8: return fighter;
    case 1: return bat;
    case 2: return mummy;
    case 3: return skull;
    case 5: return spider;
    case 9: return toad;
    // Biene, Blob, Flydemon and Elementar share one table. A new base name appended to
    // monster_models would get slot 11 and fall through to the empty table until it has a case
    // here.
    case 4: case 6: case 7: case 10: return other;
    default: return none;
  }
}

}  // namespace vdx
