#pragma once
#include "character/player.h"
