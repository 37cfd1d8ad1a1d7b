#pragma once
// The floating texts as tests read them: those showing now, in the order of their slots (the
// order they were asked for, while none has run out).
#include <vector>

#include "world/billboards.h"

namespace vdx {

inline std::vector<TGameText> shown_texts() {
  std::vector<TGameText> out;
  for (const TGameText& t : game_texts)
    if (t.timer > 0) out.push_back(t);
  return out;
}

inline void clear_texts() { game_texts = {}; }

}  // namespace vdx
