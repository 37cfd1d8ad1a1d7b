#include "engine/dialog.h"

#include <SDL2/SDL.h>

#include "engine/backend.h"

namespace g2 {

namespace {
std::vector<ShownBox> boxes;
}

void message_box(const std::string& title, const std::string& text) {
  if (headless()) {
    boxes.push_back({title, text});
    return;
  }
  // The window whose GL context is current is the main window.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                           SDL_GL_GetCurrentWindow());
}

const std::vector<ShownBox>& shown_boxes() { return boxes; }
void reset_boxes() { boxes.clear(); }

}  // namespace g2
