#pragma once
// The player actor and its enumerations now live in their own headers.
#include "actors/player.h"
#include "actors/sprite.h"
