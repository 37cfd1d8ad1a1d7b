#pragma once
#include "shell/frameloop.h"
#include "shell/input.h"
#include "shell/startup.h"
#include "shell/stubs_assets.h"
#include "shell/stubs_foundation.h"
