#pragma once
// The in-game screen's set-up stand-ins and the HUD, for the shell's key events.
#include "screens/hud.h"
#include "screens/stubs_foundation.h"
