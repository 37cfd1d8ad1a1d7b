#pragma once
// The actor class family: the sprite base every moving, animated, hittable thing shares, and
// the player, creature, projectile, dropped-item and magic-orb actors. Behaviour is chosen by
// the kind `nart` and sub-kind `ntyp` far more than by the class.
#include <cstdint>
#include <string>

#include "actors/group.h"
#include "engine/gfx/math.h"

namespace g2 {
class MeshInst;
class Texture2D;
}  // namespace g2

namespace vdx {

enum class TStatus : uint8_t {
  Gehen, rennen, Stehen, fallen, keiner, sterben, ducken, entducken, feuern, springen,
  hecheln, fliegen, reinkommen, rausgehen, schmerz, schmerzschild, rollen, klettern,
  schwimmen, losschlagen, schlagen, sprungschlagen, entschlagen, zurueckgehen, stechenhoch,
  stechenseite, stechenunten, verteidigen, graben, faellen, abbauen, bauen, trinken, schweben
};
enum class TRicht : uint8_t { oben, unten, links, rechts, keine };

// Actor kinds.
constexpr int32_t nart_bullet = 0, nart_monster = 1, nart_item = 2, nart_npc = 3,
                  nart_player = 4, nart_magic = 5;

class MSSprite : public TG2GroupItem {
 public:
  std::string describe() const override;

  float x = 0, y = 0, z = 0;
  float nscx = 0, nscy = 0, nscz = 0;
  float nhurttime = 0, ndist = 0, nfire = 0;
  g2::MeshInst* Mesh = nullptr;
  g2::Texture2D* texture = nullptr;
  int32_t nTarget = 0;
  float nenergy = 0, nclimbing = 0, nEndurance = 0, nMana = 0, nreadmap = 0, nSpeedup = 0;
  float nFood = 0, nPoison = 0;
  float nrotatex = 0, nrotatey = 0, nrotateyhead = 0, nrotatez = 0;
  float nRadius = 0, npauseroll = 0, nanimpos = 0, nhittime = 0, nhitpush = 0, sprung = 0;
  std::string sanim;
  TStatus status = TStatus::Stehen;  // every creator sets its own
  uint8_t boldead = 0, bolimWasser = 0;
  TRicht richt = TRicht::unten;
  TRicht lastricht = TRicht::oben;
  int32_t ntyp = 0;
  int32_t nart = 0;
};

class MeshPlayer : public MSSprite {
 public:
  MeshPlayer() = default;
  MeshPlayer(const MeshPlayer&) = default;
  MeshPlayer& operator=(const MeshPlayer&) = default;
  // The program-wide `player` never outlives the actor it names.
  ~MeshPlayer() override;

  void Render(int32_t Pass) override;
  void Update() override;
  std::string describe() const override { return "player"; }
  // Hurt by amount (fall, trap, creature).
  void Hit(float namount);

  // The state half of a render: animation, turning and the dying motion over dt seconds.
  void animate(float dt);
  // What the hands hold: work ends fight mode, and a held torch's flame sets
  // player_screen_x/y.
  void hold_items();
  // The player's lights: the sources near him and his own.
  void light();
  // The drawing half; reads only what animate and hold_items decided.
  void draw();
  void draw_held(const g2::Mat4& world);
  // Scale, turn and place of the body (rolling and swimming raise it).
  g2::Mat4 world_transform() const;

  float nrotateto = 0, nyto = 0;
  float nmousex = 0, nmousey = 0;  // aim point in cells from the player, y up
  float noxygen = 0, nleuchten = 0;
  float isLeftClicked = 0, isRightClicked = 0, isFClicked = 0;
  float nrotatecam = 0, nfallspeed = 0, ndietime = 0, nwalkdist = 0;
  int32_t nanimstart = 0, nanimend = 0;  // frames
  int32_t nLand = 0;
  TStatus laststatus = TStatus::Gehen;
  int32_t nMeshindex = 0;

 private:
  bool walk_step(float s, float ff, float dt, float ow, bool left, bool& pending);
  bool vertical_step(float s, float ff, float dt, float ow, bool& pending);
};

class MeshMonster : public MSSprite {
 public:
  // The creature's frame: animate, then draw unless headless.
  void Render(int32_t Pass) override;
  // The state half of a frame: flash timer, turning, the animation and its end events, the
  // particles and drinking, over dt seconds.
  void animate(float dt);
  // The drawing half; reads only what animate decided.
  void draw();
  // Scale, turn and place of the body (the blob's squash, rolling and swimming).
  g2::Mat4 body_transform() const;
  // Decisions, then movement through the grid.
  void Update() override;
  std::string describe() const override { return "monster " + std::to_string(ntyp); }
  // Hurt by amount (fall, lava, fireball, blow).
  void Hit(float namount);
  TRicht richtgeh = TRicht::oben;
  float ncanfire = 0, ncanfiremax = 0, nPlatt = 0, nrotateto = 0, npause = 0, nAnimSpeed = 0;
  float nwalkspeed = 0, nlastturn = 0, ndietime = 0, nfallspeed = 0, nlifetime = 0, nytop = 0;
  float nheadplusx = 0, nheadplusy = 0, nstartx = 0, nstarty = 0, laststep = 0;
  int32_t nanimstart = 0, nanimend = 0, nart2 = 0, nSkill = 0;
  int32_t nWeapon = 0, nShield = 0, nHelmet = 0, nArmor = 0, nTrousers = 0;
  int32_t nmaxenergy = 0, nTexture = 0, nMeshindex = 0;
  uint8_t bolbackonly = 0, bolfliegt = 0, bolschwimmt = 0, bolaufBoden = 0, bolAttack = 0,
          bolDefend = 0, bolrollen = 0, bolCanfire = 0, bolSchmerz = 0, bolunterdecke = 0,
          bolBlobHead = 0, bolghostTexture = 0, bolPrey = 0;
  uint8_t bolcounted = 0;  // raised monster_count at creation, not yet lowered
};

class MeshBullet : public MSSprite {
 public:
  void Render(int32_t Pass) override { MSSprite::Render(Pass); }
  void Update() override { MSSprite::Update(); }
  std::string describe() const override { return "bullet " + std::to_string(ntyp); }
  float nDestX = 0, nDesty = 0, nyplus = 0, nrotateto = 0;
  int32_t nanimstart = 0, nanimend = 0, nMeshindex = 0;
  TRicht richtgeh = TRicht::oben;
};

class MeshItem : public MSSprite {
 public:
  void Render(int32_t Pass) override { MSSprite::Render(Pass); }
  void Update() override { MSSprite::Update(); }
  std::string describe() const override { return "item " + std::to_string(ntyp); }
  float nrotateto = 0, npause = 0, nfallspeed = 0, nlifetime = 0;
  int32_t nanimstart = 0, nanimend = 0, namount = 0, nMeshindex = 0;
  uint8_t bolfly = 0, bolcollected = 0, boldrehen = 0;
};

class MeshMagic : public MSSprite {
 public:
  void Render(int32_t Pass) override { MSSprite::Render(Pass); }
  void Update() override { MSSprite::Update(); }
  std::string describe() const override { return "magic " + std::to_string(ntyp); }
  float nlifetime = 0;
  int32_t nlightindex = 0;
};

}  // namespace vdx
