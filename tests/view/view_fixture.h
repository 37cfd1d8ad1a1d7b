#pragma once
// Shared pieces of the view tests: asset tables filled with distinct stand-in instances (each
// with a texture, so every cell counts as drawable), a recording light sink, and the one
// generated world of this program.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/asset_tables.h"
#include "world/lights.h"

namespace vdx::test {

// Every mesh slot an instance of its own, every texture slot a texture; undone on destruction.
class FakeTables {
 public:
  FakeTables();
  ~FakeTables();
  FakeTables(const FakeTables&) = delete;
  FakeTables& operator=(const FakeTables&) = delete;
};

struct LightCall {
  std::string what;  // "point", "spot", "enable", "disable", "ambient"
  int32_t i = 0;
  uint32_t colour = 0;
  g2::Vec3 pos;
  float range = 0;
};

class RecordingSink : public LightSink {
 public:
  RecordingSink() { set_light_sink(this); }
  ~RecordingSink() override { set_light_sink(nullptr); }
  void point(int32_t i, uint32_t c, g2::Vec3 p, float r) override {
    calls.push_back({"point", i, c, p, r});
  }
  void spot(int32_t i, uint32_t c, g2::Vec3 p, g2::Vec3, float r, float, float) override {
    calls.push_back({"spot", i, c, p, r});
  }
  void enable(int32_t i, bool on) override { calls.push_back({on ? "enable" : "disable", i, 0, {}, 0}); }
  void ambient(uint32_t c) override { calls.push_back({"ambient", 0, c, {}, 0}); }
  std::vector<LightCall> points() const {
    std::vector<LightCall> out;
    for (const auto& c : calls)
      if (c.what == "point" || c.what == "spot") out.push_back(c);
    return out;
  }
  std::vector<LightCall> calls;
};

// Generates the seeded world the first time; later calls only restore the layers it made.
void use_generated_world();

}  // namespace vdx::test
