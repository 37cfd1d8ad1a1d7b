// The world's small tables as a load reads them after the grid. The first byte picks the
// table the rest fills (in the load's order ".top", ".sky", ".dat", ".por", ".con", ".pot",
// ".lan", ".npc", cut or filled to its size); the others are zeros.
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "character/itemdata.h"
#include "character/potions.h"
#include "fuzz_support.h"
#include "world/worldfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vdx;
  fuzz::prepare_app_dir();
  static constexpr size_t sizes[level_table_count] = {
      height_file_size,     sky_file_size,     density_file_size,    portals_file_size,
      containers_file_size, recipes_file_size, landscapes_file_size, npcs_file_size};
  const fuzz::Choice c = fuzz::choose({data, size}, level_table_count);
  std::vector<std::vector<uint8_t>> images;
  std::vector<std::span<const uint8_t>> tables;
  for (size_t i = 0; i < level_table_count; ++i)
    images.push_back(fuzz::fit(i == c.which ? c.rest : std::span<const uint8_t>(), sizes[i]));
  for (const auto& im : images) tables.emplace_back(im);
  read_level_tables(tables);
  // A potion recipe read from the file names only catalogue ids, and an active one makes
  // something.
  for (const TPotionRecipe& r : potionrecipes) {
    for (int32_t id : {r.ingredient1, r.ingredient2, r.ingredient3, r.result})
      if (!valid_item_id(id)) std::abort();
    if (r.active && r.result <= 0) std::abort();
  }
  return 0;
}
