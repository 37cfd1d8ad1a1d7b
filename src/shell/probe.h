#pragma once
// The one call recorder of the stand-ins: each notes the call a test wants to see, in order
// ("start_talk(0)"). Modules keep their other probes at the end of their own headers.
#include <string>
#include <vector>

namespace vdx::probe {

extern std::vector<std::string> calls;
void note(std::string call);

}  // namespace vdx::probe
