#pragma once
// Placeholder models by file name.
#include <string>

#include "xwriter.h"

namespace gen {

// The model for one mesh file name of the asset tables. Unknown names get a plain box.
XModel make_model(const std::string& name);

}  // namespace gen
