#pragma once
// The loading text and the hint caption live with the start-up and loading screen.
#include "shell/startup.h"
#include "shell/stubs_foundation.h"
