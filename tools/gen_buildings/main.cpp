// Draws the blueprints world generation stamps and writes them as "Buildings/<name>.bui"
// below the program folder given as the one argument.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "world/blocks.h"
#include "world/blueprint_file.h"

using namespace vdx;

namespace {

// A static list pairs file names with drawing functions, and main() walks through it: a fresh Plan
// per entry, the entry's draw(), write_blueprint() into a byte buffer, then one file. Drawings
// work on two layers of N x N block numbers, front and back, with column 0 at the left and row 0
// at the bottom. Later strokes overwrite earlier ones, so a drawing puts up its walls first and
// then places or cuts out what belongs inside. Entries share no drawing state, so one can change
// without touching the others.
constexpr int N = BLUEPRINT_SIZE;

// The canvas of one drawing. Both layers are stored column by column, so cell (c, r) is element c
// * N + r.
struct Plan {
  TBlueprint b{};
  // Strokes outside the grid are dropped without a message, so a drawing larger than N cells comes
  // out cut off. The test on r matters even where the index would still be inside the array: with
  // r = N, c * N + r is the bottom cell of column c + 1.
  void front(int c, int r, int v) {
    if (c >= 0 && c < N && r >= 0 && r < N) b.front[static_cast<size_t>(c * N + r)] = v;
  }
  // Same bounds rule as front(). The layers are independent: painting one leaves the other's cell
  // alone.
  void back(int c, int r, int v) {
    if (c >= 0 && c < N && r >= 0 && r < N) b.back[static_cast<size_t>(c * N + r)] = v;
  }
  // Both corners are included, so fill(0, 0, 6, 0, v) paints seven cells. If a second coordinate
  // is below the first, nothing is drawn.
  void fill(int c0, int r0, int c1, int r1, int v) {
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) front(c, r, v);
  }
  // A room w x h: floor, roof, side walls with a door opening at the bottom of each, back wall
  // inside, a torch in each upper corner.
  void room(int x, int y, int w, int h, int wall, int wallback, bool doors = true) {
    // (x, y) is the bottom left cell, and w and h count the walls too: a 14 x 8 room at (0, 0) has
    // its floor in row 0, its roof in row 7 and a free inside of columns 1 to 12 and rows 1 to 6.
    // That is why furniture standing on the floor goes into row 1.
    fill(x, y, x + w - 1, y, wall);
    fill(x, y + h - 1, x + w - 1, y + h - 1, wall);
    fill(x, y + 1, x, y + h - 2, wall);
    fill(x + w - 1, y + 1, x + w - 1, y + h - 2, wall);
    for (int c = x + 1; c <= x + w - 2; ++c)
      for (int r = y + 1; r <= y + h - 2; ++r) back(c, r, wallback);
    // Has to follow the walls, which it cuts open. Row y + h - 2 is the last one below the roof,
    // so the limit keeps the roof of a low room whole. The door blocks come last because the loop
    // has just cleared their cells.
    if (doors) {
      // The door's cell and the two above it; the placement clears the frame around it.
      for (int r = y + 1; r <= y + 3 && r <= y + h - 2; ++r) front(x, r, 0), front(x + w - 1, r, 0);
      front(x, y + 1, BLOCK_DOOR);
      front(x + w - 1, y + 1, BLOCK_DOOR);
    }
    // In a 14 x 8 room these are (2, 5) and (11, 5), with one free cell between torch and side
    // wall and one free row below the roof.
    front(x + 2, y + h - 3, BLOCK_TORCH);
    front(x + w - 3, y + h - 3, BLOCK_TORCH);
  }
};

// Block numbers handed to front() in the same way as the BLOCK_ constants.
constexpr int TABLE = 100, CHAIR = 101, BED = 103, CRATE = 129, BARREL = 130;

using Draw = std::function<void(Plan&)>;

// The name becomes the file name, so it has to be usable in a path and unique in the list: a
// second entry with the same name would overwrite the first one's file.
struct Building {
  const char* name;
  Draw draw;
};

// Goods stand on the floor from column 3 in steps of two, so three of them land on columns 3, 5
// and 7. Column 9 is the last free place: a fifth would fall on 3 + 2 * 4 = 11 and be replaced by
// the chest, a sixth on 13 would replace the right door.
void shop(Plan& p, std::initializer_list<int> stock) {
  p.room(0, 0, 14, 8, BLOCK_WOOD_BRICK, BLOCK_WOOD_BRICK);
  int c = 3;
  for (int v : stock) {
    p.front(c, 1, v);
    c += 2;
  }
  p.front(11, 1, BLOCK_WOODEN_CHEST);
}

// A 7 x 6 frame with kind in the middle of its floor and nothing in the back layer. With open_left
// the left wall shrinks to row 4, which leaves rows 1 to 3 as the way in; otherwise both sides are
// closed.
void shrine(Plan& p, int kind, bool open_left = false) {
  p.fill(0, 0, 6, 0, BLOCK_STONE_BRICK);
  p.fill(0, open_left ? 4 : 1, 0, 4, BLOCK_STONE_BRICK);
  p.fill(6, 1, 6, 4, BLOCK_STONE_BRICK);
  p.fill(0, 5, 6, 5, BLOCK_STONE_BRICK);
  p.front(3, 1, kind);
  p.front(1, 3, BLOCK_TORCH);
  p.front(5, 3, BLOCK_TORCH);
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order of the entries is the order in which the files are written.
const std::vector<Building>& buildings() {
  static const std::vector<Building> list = {
      {"Tutorial",
       [](Plan& p) {
         // The training ground on the surface, row 21 being the ground's top (the generator
         // stamps it 21 rows below the surface of the flat start land), row 22 the walking row.
         // The game's tutorial reads its area from the top of column 23 and from the drawing's
         // height, which puts the start shrine beside it on the same ground.
         constexpr int ground = 21;
         // The ground is two rows thick and 44 columns wide; nothing is painted below row 20.
         p.fill(0, ground - 1, 43, ground - 1, BLOCK_EARTH_PACKED);
         p.fill(0, ground, 43, ground, BLOCK_GRASS);
         // A bed of 18 stones to dig, two deep so the hole is left with a jump.
         p.fill(10, ground - 1, 18, ground, BLOCK_STONE);
         // Trees of 14, 12 and 12 pieces of wood near the bench's place; the tallest sets the
         // drawing's height.
         const auto tree = [&p](int c, int cells) {
           // Base, trunk and two crown cells add up to exactly cells: with 14 the base is in row
           // 22, the trunk in rows 23 to 33 and the crown in rows 34 and 35. Fewer than 3 cells
           // would make the parts overlap. Only the back layer is used, so the front cells before
           // a tree stay free.
           p.back(c, ground + 1, BACK_TRUNK_BASE);
           for (int r = ground + 2; r < ground + cells - 1; ++r) p.back(c, r, BACK_TRUNK);
           p.back(c, ground + cells - 1, BACK_CROWN);
           p.back(c, ground + cells, BACK_CROWN);
         };
         // Tops out in row 35; the two trees of 12 end in row 33.
         tree(19, 14);
         tree(21, 12);
         tree(33, 12);
         // Columns 22 to 43 above the ground stay open: the bench, the house round it, the
         // monster's and the torches' spots and the way to the shrine.
       }},
      // Entered from the tutorial, whose last task is a prayer for skill points: a mystic one.
      {"Shrine", [](Plan& p) { shrine(p, BLOCK_MYSTIC_SHRINE, true); }},
      {"Shrine2", [](Plan& p) { shrine(p, BLOCK_SHRINE_ABANDONED); }},
      {"Undershrine", [](Plan& p) { shrine(p, BLOCK_SHRINE_ABANDONED); }},
      {"Mine-Small",
       [](Plan& p) {
         p.room(0, 0, 14, 8, BLOCK_WOOD_BLOCK, BLOCK_WOOD_BRICK);
         p.front(4, 1, CRATE);
         p.front(6, 1, BARREL);
         p.front(9, 1, BLOCK_WOODEN_CHEST);
         // Sits free in the room, with rows 1 to 3 open below it.
         p.front(7, 4, BLOCK_COAL);
       }},
      {"Underroom01",
       [](Plan& p) {
         p.room(0, 0, 14, 8, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(6, 1, BLOCK_CHEST);
         p.front(9, 1, BLOCK_SPIKES);
       }},
      {"Underroom02",
       [](Plan& p) {
         p.room(0, 0, 16, 9, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         // A ledge over columns 3 to 12 that leaves two free columns at either side wall. The
         // chest in row 5 stands on it.
         p.fill(3, 4, 12, 4, BLOCK_JUMP_BOARD);
         p.front(7, 5, BLOCK_CHEST);
         p.front(5, 1, BLOCK_CUPBOARD);
       }},
      {"Arena",
       [](Plan& p) {
         p.room(0, 0, 42, 16, BLOCK_STONE_BRICK, BACK_ARENA);
         // Two barriers mirrored about the middle (41 - 8 = 33), four cells high, which split the
         // floor into two side parts and a centre of columns 9 to 32.
         for (int r = 1; r <= 4; ++r) p.front(8, r, BLOCK_ARENA_GATE), p.front(33, r, BLOCK_ARENA_GATE);
         p.front(14, 13, BLOCK_CHANDELIER);
         p.front(27, 13, BLOCK_CHANDELIER);
         p.front(4, 1, BLOCK_WOODEN_CHEST);
         p.front(38, 1, BLOCK_FIRE_BASIN);
       }},
      {"Merchant", [](Plan& p) { shop(p, {CRATE, BARREL, BLOCK_BOOK_SHELF}); }},
      {"FoodInn",
       [](Plan& p) {
         p.room(0, 0, 18, 10, BLOCK_WOOD_BRICK, BLOCK_WOOD_BRICK);
         p.front(3, 1, CHAIR);
         p.front(4, 1, TABLE);
         p.front(7, 1, CHAIR);
         p.front(10, 1, BLOCK_COOKING_CAULDRON);
         p.front(13, 1, BARREL);
         p.front(15, 1, BLOCK_COMMODE);
       }},
      {"Hotel",
       [](Plan& p) {
         p.room(0, 0, 22, 7, BLOCK_WOOD_BRICK, BLOCK_WOOD_BRICK);
         // Starts in row 6, the roof row of the room below, so both storeys share that row and the
         // whole is 13 rows high. It gets no door openings, as its side walls begin a storey above
         // the ground.
         p.room(0, 6, 22, 7, BLOCK_WOOD_BRICK, BLOCK_WOOD_BRICK, false);
         // Rows 7 to 11 are the full inside height of the upper storey, so the portal on the left
         // is cut off from the bed on the right.
         for (int r = 7; r <= 11; ++r) p.front(11, r, BLOCK_ARENA_GATE);  // the paid room's wall
         p.front(3, 1, TABLE);
         p.front(6, 1, CHAIR);
         p.front(14, 7, BED);
         p.front(18, 7, BLOCK_COMMODE);
         p.front(4, 7, BLOCK_PORTAL);
         // Replaces four cells of the shared floor under the right half. This has to come after
         // both room() calls, since each of them paints row 6 solid.
         for (int c = 16; c <= 19; ++c) p.front(c, 6, BLOCK_JUMP_BOARD);
       }},
      {"Chappel",
       [](Plan& p) {
         p.room(0, 0, 12, 14, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         // Begins in row 14, directly on the roof in row 13.
         p.fill(5, 14, 6, 17, BLOCK_STONE_BRICK);  // the bell tower
         p.front(5, 1, BLOCK_ALTAR);
         p.front(3, 1, BLOCK_BOOK_SHELF);
         p.front(6, 10, BLOCK_CHANDELIER);
         p.front(8, 1, BLOCK_PORTAL);
       }},
      {"ChappelUnder",
       [](Plan& p) {
         p.room(0, 0, 12, 9, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(5, 1, BLOCK_ALTAR);
         p.front(8, 1, BLOCK_CHEST);
       }},
      {"UnderFood",
       [](Plan& p) {
         p.room(0, 0, 14, 8, BLOCK_WOOD_BRICK, BLOCK_WOOD_BRICK);
         p.front(4, 1, TABLE);
         p.front(7, 1, BLOCK_COOKING_CAULDRON);
         p.front(10, 1, BARREL);
       }},
      {"Knightsplace",
       [](Plan& p) {
         p.room(0, 0, 14, 8, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(4, 1, BLOCK_ANVIL);
         p.front(7, 1, BLOCK_FURNACE);
         p.front(10, 1, BLOCK_WOODEN_CHEST);
       }},
      {"Knightsplace2",
       [](Plan& p) {
         p.room(0, 0, 16, 9, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(4, 1, BLOCK_ANVIL);
         p.front(8, 1, BED);
         p.front(12, 1, BLOCK_CUPBOARD);
       }},
      {"Cauldron",
       [](Plan& p) {
         p.room(0, 0, 12, 8, BLOCK_WOOD_BRICK, BLOCK_WOOD_BRICK);
         p.front(4, 1, BLOCK_MAGIC_CAULDRON);
         p.front(7, 1, BLOCK_ENCHANTER);
         p.front(9, 1, BLOCK_MYSTIC_SHELF);
       }},
      {"Deeproom01",
       [](Plan& p) {
         p.room(0, 0, 24, 14, BLOCK_DUNGEON, BLOCK_DUNGEON);
         // Two ledges with three free columns at either end. The chest in row 4 and the treasure
         // in row 10 each stand on one of them.
         p.fill(4, 3, 19, 3, BLOCK_JUMP_BOARD);
         p.fill(4, 9, 19, 9, BLOCK_JUMP_BOARD);
         p.front(11, 4, BLOCK_CHEST);
         p.front(12, 10, BLOCK_TREASURE);
       }},
      {"Skyroom01",
       [](Plan& p) {
         p.room(0, 0, 12, 7, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(6, 1, BLOCK_CHEST);
       }},
      {"Skyroom02",
       [](Plan& p) {
         p.room(0, 0, 14, 8, BLOCK_WOOD_BRICK, BLOCK_WOOD_BRICK);
         p.front(5, 1, BLOCK_WOODEN_CHEST);
         p.front(8, 1, BLOCK_COIN_JAR);
       }},
      {"Hospital",
       [](Plan& p) {
         p.room(0, 0, 16, 8, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(3, 1, BED);
         p.front(7, 1, BED);
         p.front(11, 1, BLOCK_COOKING_CAULDRON);
         p.front(13, 1, BLOCK_OINTMENT_VASE);
       }},
      {"Alchemist",
       [](Plan& p) {
         p.room(0, 0, 12, 8, BLOCK_WOOD_BRICK, BLOCK_WOOD_BRICK);
         p.front(4, 1, BLOCK_MAGIC_CAULDRON);
         p.front(7, 1, BLOCK_MYSTIC_SHELF);
         p.front(9, 1, BLOCK_OINTMENT_VASE);
       }},
      {"Forge",
       [](Plan& p) {
         p.room(0, 0, 14, 8, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(3, 1, BLOCK_WORKBENCH);
         p.front(6, 1, BLOCK_ANVIL);
         p.front(9, 1, BLOCK_FURNACE);
         p.front(11, 1, BLOCK_FIRE_BASIN);
       }},
      {"Tannery",
       [](Plan& p) {
         p.room(0, 0, 14, 8, BLOCK_WOOD_BRICK, BLOCK_WOOD_BRICK);
         p.front(4, 1, BLOCK_TANNIC);
         p.front(8, 1, BLOCK_LOOM);
       }},
      {"Minershop",
       [](Plan& p) {
         p.room(0, 0, 14, 9, BLOCK_WOOD_BLOCK, BLOCK_WOOD_BRICK);
         p.front(4, 1, CRATE);
         p.front(6, 1, BARREL);
         p.front(9, 1, BLOCK_WOODEN_CHEST);
       }},
      {"Pool",
       [](Plan& p) {
         // An open basin; generation fills it with water and a column of coins.
         p.fill(0, 0, 29, 0, BLOCK_STONE_BRICK);
         // Walls of equal height without a roof row, so the top stays open.
         p.fill(0, 1, 0, 11, BLOCK_STONE_BRICK);
         p.fill(29, 1, 29, 11, BLOCK_STONE_BRICK);
         p.front(2, 11, BLOCK_TORCH);
         p.front(27, 11, BLOCK_TORCH);
       }},
      {"Tower",
       [](Plan& p) {
         p.room(0, 0, 9, 30, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         // Floors in rows 6, 12, 18 and 24 over the whole inside width. The chest in row 25 stands
         // on the top one, the shelf in row 13 on the second.
         for (int r = 6; r <= 24; r += 6) p.fill(1, r, 7, r, BLOCK_JUMP_BOARD);
         p.front(4, 25, BLOCK_CHEST);
         p.front(4, 13, BLOCK_BOOK_SHELF);
       }},
      {"SkyHall",
       [](Plan& p) {
         p.room(0, 0, 24, 12, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(12, 9, BLOCK_CHANDELIER);
         p.front(6, 1, BLOCK_CHEST);
         p.front(17, 1, BLOCK_PORTAL);
       }},
      {"Island",
       [](Plan& p) {
         for (int c = 0; c < 30; ++c) {
           // Integer division makes the underside step up every three columns away from column 15:
           // there the depth is 6 (rows 0 to 5), at column 0 it is 6 - 5 = 1 (row 5 only), at
           // column 29 it is 6 - 4 = 2. The depth never drops below 1, so the sand in row 6 has
           // earth under it everywhere.
           const int depth = 6 - std::abs(c - 15) / 3;
           for (int r = 6 - depth; r < 6; ++r) p.front(c, r, BLOCK_EARTH_PACKED);
           p.front(c, 6, BLOCK_SAND);
         }
         for (int r = 7; r <= 12; ++r) p.back(15, r, BACK_TRUNK);
         // Overwrites the lowest trunk cell painted by the loop, so it must follow it.
         p.back(15, 7, BACK_TRUNK_BASE);
         p.back(15, 13, BACK_CROWN);
         p.front(10, 7, BLOCK_TREASURE);
       }},
      {"Temple",
       [](Plan& p) {
         p.room(0, 0, 22, 14, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         // Two narrower steps on top of the roof in row 13, each three columns shorter per side
         // than the one before or nearly so: columns 2 to 19, then 5 to 16.
         p.fill(2, 14, 19, 14, BLOCK_STONE_BRICK);
         p.fill(5, 15, 16, 15, BLOCK_STONE_BRICK);
         p.front(10, 1, BLOCK_MYSTIC_SHRINE);
         p.front(6, 1, BLOCK_ALTAR);
         p.front(15, 1, BLOCK_PORTAL);
         p.front(18, 1, BLOCK_CHEST);
       }},
      {"Pyramid",
       [](Plan& p) {
         // Each row loses one cell per side: row 0 is 40 wide, row 19 covers only columns 19 and
         // 20. The chamber is cut out afterwards; its top row 6 still has bricks from column 6 to
         // 33, so it stays enclosed.
         for (int r = 0; r < 20; ++r) p.fill(r, r, 39 - r, r, BLOCK_SAND_BRICK);
         // The burial chamber.
         for (int c = 14; c <= 25; ++c)
           for (int r = 2; r <= 6; ++r) p.front(c, r, 0), p.back(c, r, BLOCK_SAND_BRICK);
         // Row 2 is the lowest cleared row, so the finds stand on the bricks of row 1.
         p.front(16, 2, BLOCK_TREASURE);
         p.front(23, 2, BLOCK_COIN_JAR);
         p.front(19, 5, BLOCK_TORCH);
         p.front(13, 2, BLOCK_DOOR);
       }},
      {"Groundhall",
       [](Plan& p) {
         p.room(0, 0, 22, 10, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(5, 1, BLOCK_MAGIC_CAULDRON);
         p.front(8, 1, BLOCK_ENCHANTER);
         p.front(16, 1, BLOCK_CHEST);
       }},
      {"UnderHall",
       [](Plan& p) {
         p.room(0, 0, 22, 10, BLOCK_DUNGEON, BLOCK_DUNGEON);
         p.front(6, 1, BLOCK_CUPBOARD);
         p.front(15, 1, BLOCK_CHEST);
       }},
      {"Goldsmith",
       [](Plan& p) {
         p.room(0, 0, 16, 9, BLOCK_STONE_BRICK, BLOCK_STONE_BRICK);
         p.front(4, 1, BLOCK_ANVIL);
         p.front(7, 1, BLOCK_FURNACE);
         p.front(11, 1, BLOCK_COIN_JAR);
       }},
  };
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vdx_gen_buildings <program folder>\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Buildings";
  // Existing folders are fine. Any other failure throws, which ends the program, as nothing here
  // catches it.
  std::filesystem::create_directories(dir);
  // One buffer serves all entries; its size is the exact size of each written file.
  std::vector<uint8_t> image(blueprint_image_size);
  for (const Building& b : buildings()) {
    // A new Plan per entry, or the blocks of the previous building would show through.
    Plan p;
    b.draw(p);
    write_blueprint(image.data(), p.b);
    const auto path = dir / (std::string(b.name) + ".bui");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The element size is 1, so fwrite's result is a byte count and a short write counts as a
    // failure just like a file that can't be opened. Files written before the failure stay in the
    // folder.
    if (!f || std::fwrite(image.data(), 1, image.size(), f) != image.size()) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      if (f) std::fclose(f);
      return 1;
    }
    std::fclose(f);
  }
  return 0;
}
