// The scene files' records byte by byte: each field at its offset, and the older key form.
#include <gtest/gtest.h>

#include <vector>

#include "shell/records.h"
#include "story/cutscenes/records.h"

using namespace vdx;

namespace {

TEST(SceneRecords, KeyFieldsSitAtTheirOffsets) {
  TTimerrecord r{.PosX = 1, .PosY = 2, .PosZ = 3, .RotX = 4, .RotY = 5, .RotZ = 6, .Xto = 7,
                 .Yto = 8, .Zto = 9, .fire = 10, .engi = 11, .expl = 12, .bollinear = true,
                 .nanimS = 13, .nanimE = 14, .ntime = 15, .bolLoop = true, .nSpeed = 16};
  // The filler is neither 0 nor 1, so the two flag bytes checked below pass only if the writer
  // stores them.
  std::vector<uint8_t> b(kTimerrecordSize, 0xAB);
  write_timerrecord(b.data(), r);
  // The floats lie four bytes apart except at 48 and 64, where the two flags stand. Each flag
  // takes a whole four-byte slot, so nanimS follows bollinear at 52 and nSpeed follows bolLoop at
  // 68.
  const struct {
    size_t at;
    float v;
  } floats[] = {{0, 1},   {4, 2},   {8, 3},   {12, 4},  {16, 5},  {20, 6},
                {24, 7},  {28, 8},  {32, 9},  {36, 10}, {40, 11}, {44, 12},
                {52, 13}, {56, 14}, {60, 15}, {68, 16}};
  for (const auto& f : floats) EXPECT_FLOAT_EQ(get_f32(b.data() + f.at), f.v) << f.at;
  EXPECT_EQ(b[48], 1);
  EXPECT_EQ(b[64], 1);
  TTimerrecord back;
  read_timerrecord(b.data(), back);
  EXPECT_EQ(back, r);
  b[48] = 7;  // any other byte reads as true
  read_timerrecord(b.data(), back);
  EXPECT_TRUE(back.bollinear);
}

TEST(SceneRecords, TheOlderFormSetsTenFieldsAndKeepsTheRest) {
  TTimelist list{};
  // PosX and ntime vary with the key, so a wrong stride shows: key 7 holds 7 and 3.5.
  for (size_t k = 0; k < list.size(); ++k)
    list[k] = {.PosX = float(k), .RotY = 9, .Xto = 2, .fire = 3, .expl = 4, .bollinear = true,
               .nanimE = 5, .ntime = float(k) / 2};
  std::vector<uint8_t> b(kOldTimelistSize);
  write_old_timelist(b.data(), list);
  // An older key is ten floats, 40 bytes, so key 7 starts at 280. It has no rotation, which puts
  // Xto straight after PosZ at 12.
  EXPECT_FLOAT_EQ(get_f32(b.data() + 40 * 7 + 0), 7);       // PosX of key 7
  EXPECT_FLOAT_EQ(get_f32(b.data() + 40 * 7 + 12), 2);      // Xto
  EXPECT_FLOAT_EQ(get_f32(b.data() + 40 * 7 + 36), 3.5f);   // ntime
  TTimelist into{};
  // These differ from the 9 and 5 in the written list, so a reader that overwrote or cleared them
  // would fail below.
  for (TTimerrecord& r : into) r.RotY = 1, r.nanimE = 8;
  read_old_timelist(b.data(), into);
  EXPECT_FLOAT_EQ(into[7].PosX, 7);
  EXPECT_FLOAT_EQ(into[7].expl, 4);
  EXPECT_FLOAT_EQ(into[7].ntime, 3.5f);
  EXPECT_FLOAT_EQ(into[7].RotY, 1);  // kept
  EXPECT_FLOAT_EQ(into[7].nanimE, 8);
  // The written list had true in each key, so the older form does not carry this flag.
  EXPECT_FALSE(into[7].bollinear);
}

TEST(SceneRecords, SoundCaptionOverlayAndBounds) {
  TXSound s;
  s.start = 1.5f;
  s.display = 2;
  s.played = true;
  s.file = "pilot1.wav";
  std::vector<uint8_t> b(kXSoundSize, 0);
  write_xsound(b.data(), s);
  EXPECT_FLOAT_EQ(get_f32(b.data()), 1.5f);
  EXPECT_FLOAT_EQ(get_f32(b.data() + 4), 2);
  EXPECT_EQ(b[9], 1);
  // The name is stored as a length byte and then its characters: "pilot1.wav" gives 10 here and
  // starts at 11.
  EXPECT_EQ(b[10], 10);
  EXPECT_EQ(b[11], 'p');
  b[10] = 200;  // a length past the field reads as the field
  TXSound back;
  read_xsound(b.data(), back);
  EXPECT_EQ(back.file.str().size(), 50u);

  TXCaption c;
  c.time = 3, c.y = 4, c.size = 5, c.lead = 6;
  c.text = "Hi";
  std::vector<uint8_t> cb(kXCaptionSize, 0);
  write_xcaption(cb.data(), c);
  EXPECT_FLOAT_EQ(get_f32(cb.data() + 12), 6);
  // The caption's text has the same form, with its length at 18 and its letters from 19.
  EXPECT_EQ(cb[18], 2);
  EXPECT_EQ(cb[19], 'H');

  const TXOverlay o{.start = 1, .x = 2, .y = 3, .size = 4, .duration = 5, .texture = -1};
  std::vector<uint8_t> ob(kXOverlaySize, 0);
  write_xoverlay(ob.data(), o);
  EXPECT_EQ(get_i32(ob.data() + 20), -1);
  EXPECT_FLOAT_EQ(get_f32(ob.data() + 16), 5);

  TXMeshBounds m;
  m.Points[0] = {1, 2, 3};
  m.Points[5] = {4, 5, 6};
  m.bounds[0] = 7;
  m.bounds[17] = 8;
  std::vector<uint8_t> mb(kBoundsFileSize, 0);
  write_bounds(mb.data(), m);
  // Six points of 12 bytes come first, so Points[5] starts at 60. The bounds follow at 72, four
  // bytes each, which puts bounds[17] at 72 + 68 = 140.
  EXPECT_FLOAT_EQ(get_f32(mb.data() + 4), 2);
  EXPECT_FLOAT_EQ(get_f32(mb.data() + 60), 4);
  EXPECT_FLOAT_EQ(get_f32(mb.data() + 72), 7);
  EXPECT_FLOAT_EQ(get_f32(mb.data() + 140), 8);
}

}  // namespace
