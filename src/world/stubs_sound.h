#pragma once
#include "world/stubs_settings.h"
