/*
 * Appends each noted call to one growing list, oldest first.
 */
#include "shell/probe.h"

namespace vdx::probe {

std::vector<std::string> calls;

void note(std::string call) { calls.push_back(std::move(call)); }

}  // namespace vdx::probe
