// libFuzzer target for the online list's reply: any bytes parse into the table without a
// fault, and every text field stays within its size.
// Build (clang): clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc
//   tests/fuzz/online_list_fuzz.cpp src/story/scores/online_list.cpp -o online_list_fuzz
// Run: ./online_list_fuzz -max_total_time=30 tests/fuzz/seeds/online_list
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <array>
#include <memory>
#include <string_view>

#include "story/scores/online_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto table = std::make_unique<std::array<vdx::THighscore, vdx::online_score_count>>();
  const std::string_view s(reinterpret_cast<const char*>(data), size);
  const vdx::OnlineListParse r = vdx::parse_online_list(s, *table, 45000.0, "Ann");
  if (r.rows < 0 || r.rows > int32_t(vdx::online_score_count) || r.last_row >= r.rows + (r.rows == 0))
    std::abort();
  for (const vdx::THighscore& h : *table)
    if (h.name.str().size() > 20 || h.info.str().size() > 32 || h.rank.str().size() > 30 ||
        h.vers.str().size() > 30)
      std::abort();
  vdx::parse_list_date(s);
  return 0;
}
