/*
 * Keeps the actors in one list sorted by m_Sort and walks it by index to update and render them.
 * Items added during an update wait in a second list and are merged when the update ends, even if
 * it ends by an exception. Dead items are destroyed during the update walk itself. The global
 * engine is created on demand, and its helpers accept that it may still be null.
 */
#include "actors/group.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "actors/sprite.h"
#include "shell/errorlog.h"

namespace vdx {

TG2Group* engine = nullptr;

void free_actors() {
  try {
    if (engine) engine->FreeItems();
  } catch (...) {
    engine = new TG2Group();
    log_error("Error engine.FreeItems");
  }
}

TG2Group* ensure_engine() {
  if (!engine) engine = new TG2Group();
  return engine;
}

void TG2Group::insert_sorted(std::unique_ptr<TG2GroupItem> item) {
  item->m_Group = this;
  const int32_t key = item->m_Sort;
  // The lower bound puts a new item before those with an equal key: adding 5 to 0, 5, 5, 9 lands
  // at index 1, so the newest of equals comes first.
  auto pos = std::lower_bound(m_List.begin(), m_List.end(), key,
                              [](const std::unique_ptr<TG2GroupItem>& a, int32_t k) {
                                return a->m_Sort < k;
                              });
  m_List.insert(pos, std::move(item));
}

TG2GroupItem* TG2Group::Add(std::unique_ptr<TG2GroupItem> item) {
  TG2GroupItem* raw = item.get();
  if (!raw) return nullptr;
  raw->m_Group = this;
  // Inserting now would shift the indices the running update walks by. Until it joins, a pending
  // item is not found by group_item or Remove.
  if (m_Updating) m_NewItems.push_back(std::move(item));
  else insert_sorted(std::move(item));
  return raw;
}

std::unique_ptr<TG2GroupItem> TG2Group::Remove(TG2GroupItem* item) {
  for (auto it = m_List.begin(); it != m_List.end(); ++it) {
    if (it->get() == item) {
      std::unique_ptr<TG2GroupItem> out = std::move(*it);
      m_List.erase(it);
      return out;
    }
  }
  return nullptr;
}

std::unique_ptr<TG2GroupItem> TG2Group::Delete(int32_t index) {
  if (index < 0 || index >= group_count()) throw std::out_of_range("List index out of bounds");
  std::unique_ptr<TG2GroupItem> out = std::move(m_List[size_t(index)]);
  m_List.erase(m_List.begin() + index);
  return out;
}

TG2GroupItem* TG2Group::group_item(int32_t index) const {
  if (index < 0 || index >= group_count()) throw std::out_of_range("List index out of bounds");
  return m_List[size_t(index)].get();
}

void TG2Group::Update() {
  m_Updating = true;
  // Whatever happens, the flag is cleared and the pending items join, so a failed update
  // leaves no item orphaned in the pending list.
  struct Finish {
    TG2Group& g;
    ~Finish() {
      g.m_Updating = false;
      auto pending = std::move(g.m_NewItems);
      g.m_NewItems.clear();
      for (auto& it : pending) g.insert_sorted(std::move(it));
    }
  } finish{*this};
  int32_t last = group_count() - 1;
  int32_t index = 0;
  while (index <= last) {
    TG2GroupItem* it = m_List[size_t(index)].get();
    try {
      it->Update();
    } catch (const std::exception& e) {
      // The exception ends the walk, so the actors after this one are not updated this time.
      throw std::runtime_error(it->describe() + ": " + e.what());
    }
    if (m_List[size_t(index)]->m_Dead) {
      // The item leaves the list before its destructor runs, so the destructor no longer meets it
      // there. The next item slides into this index, which is why index stays and last drops.
      std::unique_ptr<TG2GroupItem> gone = std::move(m_List[size_t(index)]);
      m_List.erase(m_List.begin() + index);
      gone.reset();
      --last;
    } else {
      ++index;
    }
  }
}

void TG2Group::Render(int32_t Pass) {
  // Items created while rendering join at once; the walk keeps the count it started with.
  const int32_t n = group_count();
  for (int32_t i = 0; i < n && i < group_count(); ++i) m_List[size_t(i)]->Render(Pass);
}

void TG2Group::FreeItems() {
  while (!m_List.empty()) {
    // The front is fetched afresh each round, so a destructor may itself change the list.
    std::unique_ptr<TG2GroupItem> first = std::move(m_List.front());
    m_List.erase(m_List.begin());
    first.reset();
  }
}

void TG2Group::set_item_sort(TG2GroupItem* item, int32_t value) {
  // Remove searches by pointer, so the changed key cannot mislead it. For a pending item it
  // returns null, and the new key takes effect when the item joins.
  item->m_Sort = value;
  std::unique_ptr<TG2GroupItem> own = Remove(item);
  if (own) insert_sorted(std::move(own));
}

bool engine_has_actors() { return engine && engine->count() > 0; }
void engine_free_items() {
  if (engine) engine->FreeItems();
}

}  // namespace vdx
