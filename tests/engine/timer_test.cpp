// The engine timer on a fake clock: fixed updates from whole periods, one render per tick.
#include <gtest/gtest.h>

#include "engine/app.h"
#include "support/harness.h"

namespace {

using vdx::test::FakeClock;

struct CountingApp : g2::App {
  int updates = 0, renders = 0;
  int stop_at_update = -1;  // switches the timer off inside this update
  void OnUpdate() override {
    ++updates;
    if (updates == stop_at_update) timer.set_enabled(false);
  }
  void OnRender() override { ++renders; }
};

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g2::set_clock(&clock);
    app.Initialize();
    app.timer.set_enabled(true);
  }
  void TearDown() override { g2::set_clock(nullptr); }
  void tick(double s) {
    clock.advance(s);
    app.timer.tick();
  }
  FakeClock clock;
  CountingApp app;
};

TEST_F(TimerTest, TenSecondsGiveFiveHundredUpdatesWhateverTheFrameRate) {
  // Frame lengths in microseconds, some of them no divisor of the 20 ms period.
  for (uint64_t step : {1000u, 7000u, 13000u, 20000u, 50000u, 250000u}) {
    CountingApp a;
    a.Initialize();
    a.timer.set_enabled(true);
    const uint64_t n = (10000000 + step - 1) / step;  // at least 10 s
    for (uint64_t i = 0; i < n; ++i) {
      clock.ticks += step;
      a.timer.tick();
    }
    EXPECT_EQ(a.updates, static_cast<int>(n * step / 20000)) << "step " << step;
    EXPECT_GE(a.updates, 500);
    EXPECT_EQ(a.renders, static_cast<int>(n)) << "step " << step;
  }
  CountingApp b;
  b.Initialize();
  b.timer.set_enabled(true);
  for (int i = 0; i < 1000; ++i) {
    clock.advance(0.01);
    b.timer.tick();
  }
  EXPECT_EQ(b.updates, 500);
}

TEST_F(TimerTest, RemainderCarriesOverAndEachTickRendersOnce) {
  tick(0.015);  // not yet a whole period
  EXPECT_EQ(app.updates, 0);
  EXPECT_EQ(app.renders, 1);
  tick(0.015);  // 30 ms: one period, 10 ms carried
  EXPECT_EQ(app.updates, 1);
  tick(0.010);  // 40 ms: the second period from the carried remainder
  EXPECT_EQ(app.updates, 2);
  EXPECT_EQ(app.renders, 3);
  tick(1.0);  // a long gap runs every period in one tick, then one render
  EXPECT_EQ(app.updates, 52);
  EXPECT_EQ(app.renders, 4);
}

TEST_F(TimerTest, TimeSpentOffIsNeverCaughtUp) {
  tick(0.1);
  EXPECT_EQ(app.updates, 5);
  app.timer.set_enabled(false);
  tick(5.0);
  EXPECT_EQ(app.updates, 5);
  EXPECT_EQ(app.renders, 1);  // no tick runs while off
  app.timer.set_enabled(true);
  tick(0.02);
  EXPECT_EQ(app.updates, 6);
  EXPECT_EQ(app.renders, 2);
}

TEST_F(TimerTest, SwitchingOnAgainWhileOnKeepsTheReference) {
  tick(0.01);
  app.timer.set_enabled(true);  // already on: nothing is reset
  tick(0.01);
  EXPECT_EQ(app.updates, 1);
}

TEST_F(TimerTest, AnUpdateThatSwitchesTheTimerOffEndsTheTick) {
  app.stop_at_update = 3;
  tick(1.0);  // 50 due
  EXPECT_EQ(app.updates, 3);
  EXPECT_EQ(app.renders, 0);
  tick(1.0);
  EXPECT_EQ(app.updates, 3);
}

TEST_F(TimerTest, AnUpdateThatSwitchesOffAndOnStartsFromNow) {
  struct Restarting : CountingApp {
    void OnUpdate() override {
      ++updates;
      if (updates == 2) {
        timer.set_enabled(false);
        timer.set_enabled(true);
      }
    }
  } a;
  a.Initialize();
  a.timer.set_enabled(true);
  clock.advance(1.0);
  a.timer.tick();
  EXPECT_EQ(a.updates, 2);
  clock.advance(0.02);
  a.timer.tick();
  EXPECT_EQ(a.updates, 3);  // the rest of the second was dropped
}

TEST_F(TimerTest, MeasuresTheFrameRate) {
  for (int i = 0; i < 100; ++i) tick(0.01);
  EXPECT_EQ(app.timer.fps(), 100);
  for (int i = 0; i < 60; ++i) tick(0.025);
  EXPECT_EQ(app.timer.fps(), 40);
}

TEST_F(TimerTest, RunsOnTheMillisecondTimerWithoutACounter) {
  clock.hires = false;
  CountingApp a;
  a.Initialize();
  a.timer.set_enabled(true);
  for (int i = 0; i < 1000; ++i) {
    clock.advance(0.01);
    a.timer.tick();
  }
  EXPECT_EQ(a.updates, 500);
}

}  // namespace
