#pragma once
// The world's dynamic lights: the player's light, the pick of nearby sources per drawn object,
// and the ambient colour of a screen.
#include <array>
#include <cstdint>

#include "engine/gfx/math.h"

namespace vdx {

struct TLight {
  float x = 0, y = 0, z = 0;
  float distance = 100;        // to the object lit when assigned; 100 or more = free
  float fx = 0, fy = 0, fz = 0;  // flicker offsets
  int32_t source = 0;
};
extern std::array<TLight, 10> lights;
extern int32_t lights_count;  // engine lights in use, 5..cfg_lights
extern uint32_t scene_ambient;

struct TMagicLight {
  float x = 0, y = 0, z = 0, life = 0;
  int32_t colour = 0;
};
extern std::array<TMagicLight, 10> magic_lights;

// Where the light settings go: the engine's lights, or a recorder in tests.
class LightSink {
 public:
  virtual ~LightSink() = default;
  virtual void point(int32_t i, uint32_t colour, g2::Vec3 pos, float range) = 0;
  virtual void spot(int32_t i, uint32_t colour, g2::Vec3 pos, g2::Vec3 dir, float range,
                    float inner, float outer) = 0;
  virtual void enable(int32_t i, bool on) = 0;
  virtual void ambient(uint32_t colour) = 0;
};
LightSink& engine_light_sink();
void set_light_sink(LightSink* sink);  // nullptr: the engine's lights
LightSink& light_sink();

void set_player_light(int32_t i, int32_t k);
void clear_lights(bool all);
void get_lightlevel(int32_t flag, float x, float y, float z);
bool add_light(int32_t j, int32_t s, float x, float y, float z, float d);
int32_t get_farthestlight();
void Set_Light_Values(int32_t i);
void set_screen_ambient(int32_t screen);
// The device ambient back to the scene's at the day clock's hour.
void restore_ambient();

void reset_lights();

}  // namespace vdx
