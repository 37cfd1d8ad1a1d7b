/*
 * Owns the actors in a list and updates and draws them from the front, so the newest goes first;
 * Update also removes those marked dead.
 */
#include "actors/stubs_foundation.h"

#include <stdexcept>

namespace vdx {

TG2Group* engine = nullptr;
TG2PathFinder* pathfinder = nullptr;
bool no_spawn = false;
float freeze_timer = 0;
bool monsternear = false;
double last_check_time = 0;

TG2GroupItem* TG2Group::add(std::unique_ptr<TG2GroupItem> item) {
  items_.insert(items_.begin(), std::move(item));  // every key is 0: new items go first
  return items_.front().get();
}

void TG2Group::Update() {
  for (size_t i = 0; i < items_.size();) {
    TG2GroupItem* it = items_[i].get();
    // The failing actor's description is put before the message; the exception then ends this
    // pass, so the actors behind it get no update.
    try {
      it->Update();
    } catch (const std::exception& e) {
      throw std::runtime_error(it->describe() + ": " + e.what());
    }
    if (it->dead) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
}

void TG2Group::Render(int32_t pass) {
  for (auto& it : items_) it->Render(pass);
}

void TG2Group::FreeItems() { items_.clear(); }

void reset_actor_stubs() {
  // The group goes first, since destroying its actors can still touch globals such as `player`.
  delete engine;
  engine = nullptr;
  delete pathfinder;
  pathfinder = nullptr;
  player = nullptr;
  no_spawn = false;
  freeze_timer = 0;
  monsternear = false;
  last_check_time = 0;
}

}  // namespace vdx
