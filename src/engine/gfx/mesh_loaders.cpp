/*
 * Registering, clearing and reading mesh loader factories all share one list.
 */
#include "engine/gfx/mesh_data.h"

namespace g2 {

std::vector<MeshLoaderFactory>& mesh_loaders() {
  // Constructed on first call, so even static initializers can register.
  static std::vector<MeshLoaderFactory> v;
  return v;
}
void register_mesh_loader(MeshLoaderFactory f) { mesh_loaders().push_back(std::move(f)); }
void clear_mesh_loaders() { mesh_loaders().clear(); }

}  // namespace g2
