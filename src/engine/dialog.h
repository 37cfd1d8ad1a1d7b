#pragma once
// A modal message box with one OK button, over the main window. Headless nothing is shown and
// the box is recorded instead.
#include <string>
#include <vector>

namespace g2 {

// Title and text are UTF-8. Returns when the player has closed the box.
void message_box(const std::string& title, const std::string& text);

struct ShownBox {
  std::string title, text;
};
// The boxes shown headless, in order, for tests.
const std::vector<ShownBox>& shown_boxes();
void reset_boxes();

}  // namespace g2
