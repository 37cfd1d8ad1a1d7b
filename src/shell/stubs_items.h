#pragma once
#include "shell/buttons.h"
#include "shell/sound.h"
