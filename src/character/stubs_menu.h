#pragma once
// Stand-in for the recipe table until it lands: the recipes are not rebuilt.
namespace vdx {

// The recipe table from its literals.
void init_craftRequire();

void reset_character_stubs_menu();

}  // namespace vdx
