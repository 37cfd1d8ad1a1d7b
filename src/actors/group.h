#pragma once
// The one ordered container of every actor. The group owns its items: it updates and renders
// them by index and destroys them, right after the update in which they were marked dead or
// all at once in FreeItems. Items never free themselves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vdx {

class TG2Group;

class TG2GroupItem {
 public:
  virtual ~TG2GroupItem() = default;
  virtual void Render(int32_t Pass) { (void)Pass; }
  virtual void Update() {}
  // How a log line names this actor.
  virtual std::string describe() const { return "actor"; }
  // Marks the item for destruction; the group frees it after its next update.
  void Die() { m_Dead = true; }

  TG2Group* m_Group = nullptr;
  bool m_Dead = false;
  int32_t m_Sort = 0;
};

class TG2Group {
 public:
  // While an update runs the item waits in the pending list and joins after it; otherwise it
  // is inserted at the lower bound of its sort key. Returns the item.
  TG2GroupItem* Add(std::unique_ptr<TG2GroupItem> item);
  // Creates an item of class T in this group (zero-filled fields, key 0).
  template <class T>
  T* create() {
    return static_cast<T*>(Add(std::make_unique<T>()));
  }
  // Takes an item out of the live list without freeing it (ownership goes to the caller).
  std::unique_ptr<TG2GroupItem> Remove(TG2GroupItem* item);
  std::unique_ptr<TG2GroupItem> Delete(int32_t index);

  // Updates every item in order; an item marked dead is freed right after its update. A
  // failure is passed on naming the actor it came from.
  void Update();
  void Render(int32_t Pass);
  void FreeItems();

  int32_t group_count() const { return static_cast<int32_t>(m_List.size()); }
  size_t count() const { return m_List.size(); }
  // The item at index; throws std::out_of_range outside 0 .. count - 1.
  TG2GroupItem* group_item(int32_t index) const;
  size_t pending_count() const { return m_NewItems.size(); }
  bool updating() const { return m_Updating; }
  void set_item_sort(TG2GroupItem* item, int32_t value);

 private:
  void insert_sorted(std::unique_ptr<TG2GroupItem> item);
  std::vector<std::unique_ptr<TG2GroupItem>> m_List;
  std::vector<std::unique_ptr<TG2GroupItem>> m_NewItems;
  bool m_Updating = false;
};

// The one group of the game; created at start-up or by the first routine that misses it.
extern TG2Group* engine;
// Creates `engine` when it is missing; returns it.
TG2Group* ensure_engine();
// Whether the group exists and holds an actor, and freeing all its actors.
bool engine_has_actors();
void engine_free_items();
// Frees every actor of `engine`; a group that fails to is given up for a fresh one, and the
// failure logged.
void free_actors();

class MSSprite;
class MeshMonster;
// With no sprite given: a live monster (not dead, not dying) within 2 cells of (nx, ny) of the
// actor group.
bool CheckMonster(MSSprite* sprite, MeshMonster*& monster, float nx, float ny);
// With no sprite given: the first live NPC within 2 cells; sets talk_npc to its kind.
bool CheckNPC(MSSprite* sprite, MeshMonster*& npc, float nx, float ny);

}  // namespace vdx
