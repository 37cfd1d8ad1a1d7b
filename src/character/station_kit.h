#pragma once
// What the station screens share: their draw lists, the frame around them and the way back.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "character/item_screens.h"
#include "shell/helpers.h"

namespace vdx::station_kit {

// gui_textures entries of the slot pictures.
constexpr int32_t tex_slot_gold = 23, tex_slot_silber = 24, tex_slot_hell = 32,
                  tex_arrow_up = 33, tex_arrow_down = 34;

struct Plan {
  std::vector<ItemDraw> d;
  void pic(int32_t tex, float x, float y, float w, float h, uint32_t color = 0xFFFFFFFFu);
  void txt(std::string t, float x, float y, float scale);
  void icon(int32_t id, float x, float y, float scale, bool enabled = true);
  void border(float x, float y, float xto, float yto);
};

inline bool inf(float v, float a, float b) { return v >= a && v <= b; }

const std::string& text(int32_t i);
void set_texts(std::initializer_list<std::pair<int32_t, const char*>> t);
std::string item_name(int32_t id);
void close_hint(int32_t flag);
void play_at_player(int32_t k, float z);
// The way back to the game of the quit buttons.
void leave_station_screen();
// The potion and enchant frames leave on the quit request with the QUIT key held, or on the
// MAP key after a second; true when the frame left.
bool frame_leaves();

// The frame's common parts; the body runs between them inside the screen's guard.
bool begin_frame(const char* cannot_render, bool& started);
void end_frame(bool& started);
void abort_frame(bool started);
void log_failure(const char* what);

template <class F>
void station_frame(const char* cannot_render, const char* failed, F body) {
  bool started = false;
  try {
    if (!begin_frame(cannot_render, started)) return;
    body();
    end_frame(started);
  } catch (...) {
    log_failure(failed);
    abort_frame(started);
  }
}

}  // namespace vdx::station_kit
