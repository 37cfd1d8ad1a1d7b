#include "actors/stubs_settings.h"

namespace vdx {

MeshPlayer* player = nullptr;

}  // namespace vdx
