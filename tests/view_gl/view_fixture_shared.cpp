// The view tests' fixture, shared with this program.
#include "view/view_fixture.cpp"
