#include <string>

#include "character/item_screens.h"
#include "character/player.h"
#include "screens/death.h"
#include "screens/hints.h"
#include "screens/input_routing.h"
#include "screens/selection.h"
#include "screens/spawning.h"
#include "shell/overlays.h"
#include "world/gameview.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/portraits.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/weather.h"

namespace vdx {

namespace {

constexpr int32_t VK_BACK = 8, VK_RETURN = 13, VK_T = 84;
constexpr int32_t VK_ADD = 107, VK_OEM_PLUS = 187, VK_SUBTRACT = 109, VK_OEM_MINUS = 189;
// The camera's nearest and farthest distance; the bound is tested before the step.
constexpr float kNearest = 16.0f, kFarthest = 22.0f;

// Letters come as capitals whatever Shift says; the number pad types nothing.
char file_or_name_char(int32_t vk) {
  if (vk >= 48 && vk <= 57) return static_cast<char>('0' + (vk - 48));
  if (vk >= 65 && vk <= 90) return static_cast<char>('A' + (vk - 65));
  if (vk == VK_OEM_MINUS) return '-';
  return 0;
}

void game_keys(int32_t vk) {
  if (tutorial && vk == VK_T) end_tutorial();
  const float step = 4.0f * static_cast<float>(frametime);
  if ((vk == VK_ADD || vk == VK_OEM_PLUS) && camera_distance > kNearest) camera_distance -= step;
  if ((vk == VK_SUBTRACT || vk == VK_OEM_MINUS) && camera_distance < kFarthest)
    camera_distance += step;
}

void file_name_keys(int32_t vk) {
  const size_t limit = file_chosen ? 32 : 20;
  if (last_name.size() < limit) {
    if (const char c = file_key_char(vk)) last_name += c;
  }
  if (vk == VK_BACK && !last_name.empty()) last_name.pop_back();
  if (vk == VK_RETURN) file_chosen = true;
}

void name_keys(int32_t vk) {
  if (edit_text.size() < NAME_MAX_CHARS) {
    if (const char c = name_key_char(vk)) edit_text += c;
  }
  if ((vk == VK_BACK || vk == 14) && !edit_text.empty()) edit_text.pop_back();
  // Blanks at either end are no part of a name: "K " is the character "K".
  if (screen_state == SCREEN_CHAR_SELECT) playerdata.name = trim_text(edit_text);
  if (screen_state == SCREEN_CHAR_SELECT && char_name_entry) char_name = trim_text(edit_text);
  if (screen_state == SCREEN_WORLD_SELECT && world_name_entry) world_name = trim_text(edit_text);
}

}  // namespace

char file_key_char(int32_t vk) { return file_or_name_char(vk); }
char name_key_char(int32_t vk) { return vk == 32 ? ' ' : file_or_name_char(vk); }

void FormKeyDown(int32_t vk, int32_t) {
  // Esc on a screen whose module has not landed goes back to where it was opened.
  if (screen_state == SCREEN_GAME) game_keys(vk);
  else if (screen_state == SCREEN_FILES) file_name_keys(vk);
  if (screen_state == SCREEN_CHAR_SELECT || screen_state == SCREEN_WORLD_SELECT || portal_naming ||
      building_naming) {
    try {
      name_keys(vk);
    } catch (...) {
      log_error("Error updating name");
    }
  }
}

// Names are typed from the virtual keys above; the typed character has no use here.
void FormKeyPress(char) {}

}  // namespace vdx
