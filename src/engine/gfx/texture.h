#pragma once
// Textures, render targets and depth surfaces, kept by name in texture managers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/gfx/image.h"

namespace g2 {

class Texture2D {
 public:
  std::string name;
  int32_t width = 0, height = 0;
  int32_t mip_levels = 1;
  bool render_target = false;
  uint32_t gl_id = 0;  // 0 headless
  // Around the texels that are not fully transparent (alpha above 0), and around those that
  // are not all zero: x0, y0 inclusive, x1, y1 past the last; empty when there are none. A
  // quad whose blend leaves the destination as it is for the others covers only its box.
  // Unknown (render targets) until pixels are uploaded.
  struct Box {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  Box alpha_box, ink_box;
  bool boxes_known = false;
  ~Texture2D();
  // Builds the smaller levels from the top one.
  void generate_mipmaps();
  // Replaces the pixels (RGBA, top row first).
  void upload(const Image& img);
};

class DepthSurface {
 public:
  std::string name;
  int32_t width = 0, height = 0;
  uint32_t gl_id = 0;
  ~DepthSurface();
};

class TextureMgr {
 public:
  ~TextureMgr() { clear(); }
  Texture2D* find_texture(const std::string& name) const;
  // Reads a PNG or JPEG and keeps it under `name`; nullptr when the file is missing or
  // unreadable. mip_levels 0 or 8 give a full chain; format 0 is the default (RGBA8).
  Texture2D* create_texture2d_from_file(const std::string& name, const std::string& path,
                                        int32_t mip_levels = 8, int32_t format = 0);
  Texture2D* create_texture2d_from_image(const std::string& name, const Image& img,
                                         int32_t mip_levels = 1);
  // A colour render target of the given size (the window's when 0).
  Texture2D* create_texture2d_rt(const std::string& name, int32_t width = 0, int32_t height = 0);
  DepthSurface* create_depth_surface(const std::string& name, int32_t width, int32_t height);
  size_t count() const { return textures_.size(); }
  void clear();

 private:
  // Several textures may share a name (a render target per window size); find gives the first.
  std::multimap<std::string, std::unique_ptr<Texture2D>> textures_;
  std::multimap<std::string, std::unique_ptr<DepthSurface>> depths_;
};

}  // namespace g2
