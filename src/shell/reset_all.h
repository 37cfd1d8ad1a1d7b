#pragma once
// Every module's state back to its start, in one order (tests, and a fresh start).
namespace vdx {

void reset_all();

}  // namespace vdx
