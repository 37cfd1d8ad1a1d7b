#pragma once
// Stand-ins for the actors' services until the actor subsystem lands: the one group `engine`
// (ordered items with Update and Render, dead items freed after their update), the path
// finder and the spawn switches.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/stubs_settings.h"

namespace vdx {

class TG2Group;

class TG2GroupItem {
 public:
  virtual ~TG2GroupItem() = default;
  virtual void Update() {}
  virtual void Render(int32_t pass) { (void)pass; }
  // How a log line names this actor.
  virtual std::string describe() const { return "actor"; }
  void Die() { dead = true; }
  bool dead = false;
};

class TG2Group {
 public:
  size_t count() const { return items_.size(); }
  TG2GroupItem* add(std::unique_ptr<TG2GroupItem> item);
  // Updates every item in order; an item marked dead is freed right after its update. A
  // failure is passed on naming the actor it came from.
  void Update();
  void Render(int32_t pass);
  void FreeItems();

 private:
  std::vector<std::unique_ptr<TG2GroupItem>> items_;
};

struct TG2PathFinder {
  bool m_MoveDiag = true;
  bool m_WallBend = true;
};


extern TG2Group* engine;
extern TG2PathFinder* pathfinder;
extern bool no_spawn;
extern float freeze_timer;
extern bool monsternear;
extern double last_check_time;

void reset_actor_stubs();

}  // namespace vdx
