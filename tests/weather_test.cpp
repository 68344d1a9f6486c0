// The sunny, rain and night looks of both modes.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "support/Level_Fixture.h"

using content::Level_Mode;
using testing_support::Level_Options;
using testing_support::Level_Run;

namespace {

// Drives a level through its four weather looks and compares the scene with a table of expected
// values. Apply calls the controller method for a look, ExpectedFor gives that look's row, and
// ExpectLook reads objects, render settings and the light back through the same run. Apply must
// come before ExpectLook, except where a test checks the look the level starts with.
enum class Look { Opening, Sunny, Rain, Night };

struct Expected {
  bool dayWater, cable, rainSet, dayRoad, rainRoad;
  const char* sky;
  const char* marker;
  float ambientCity, ambientOffroad, ambientIntensity, sun;
  bool closesPanel;
};

// City and off-road share a row; only the ambient grey differs, so Night expects 0.4 in the city
// and 0.3 off-road.
Expected ExpectedFor(Look look) {
  switch (look) {
    case Look::Opening:
      return {true,    false, false, true, false, "World_Material_Sunny",
              "Sun_B", 1.0f,  0.9f,  0.0f, 1.6f,  false};
    case Look::Sunny:
      return {true, false, false, true, false, "World_Material_Sunny", "Sun_B", 1.0f, 0.9f, 0.0f, 1.4f, true};
    case Look::Rain:
      return {true, false, true, false, true, "World_Material_Rain", "Rain_B", 1.0f, 0.9f, 0.4f, 0.2f, true};
    case Look::Night:
      return {false,     true, false, true, false, "World_Material_Night",
              "Night_B", 0.4f, 0.3f,  0.0f, 0.0f,  true};
  }
  return {};
}

void Apply(Level_Run& run, Look look) {
  // Generic because the two modes may return different controller types; each must offer SOn1,
  // SOn, ROn and NOn.
  auto apply = [look](auto& c) {
    switch (look) {
      case Look::Opening:
        c.SOn1();
        break;
      case Look::Sunny:
        c.SOn();
        break;
      case Look::Rain:
        c.ROn();
        break;
      case Look::Night:
        c.NOn();
        break;
    }
  };
  if (run.City())
    apply(run.city());
  else
    apply(run.offroad());
}

// Pass panelWasOpen as the panel's state before the look was applied; it can't be worked out
// afterwards.
void ExpectLook(Level_Run& run, Look look, bool panelWasOpen) {
  const Expected e = ExpectedFor(look);
  const bool city = run.City();
  EXPECT_EQ(run.Self(city ? "Water_In_SSR" : "Day_Time_Environment"), e.dayWater);
  // The second object must be the opposite of the first: at night dayWater is false, so this one
  // has to be on.
  EXPECT_EQ(run.Self(city ? "Water_In_NS" : "Night_Time_Environment"), !e.dayWater);
  EXPECT_EQ(run.Self("Cable"), e.cable);
  EXPECT_EQ(run.Self("Rain_Set"), e.rainSet);
  EXPECT_EQ(run.Self("Day_Env_Road"), e.dayRoad);
  EXPECT_EQ(run.Self("Rain_Env_Road"), e.rainRoad);
  for (const char* marker : {"Sun_B", "Rain_B", "Night_B"})
    EXPECT_EQ(run.Self(marker), std::string_view(marker) == e.marker) << marker;
  const auto& render = engine::RenderSettings::Of(run.w());
  EXPECT_EQ(render.SkyName(), e.sky);
  const float grey = city ? e.ambientCity : e.ambientOffroad;
  EXPECT_EQ(render.ambientLight, (engine::Color{grey, grey, grey, 1}));
  EXPECT_FLOAT_EQ(render.ambientIntensity, e.ambientIntensity);
  const auto& sun = *run.Find("Env_Light").GetComponent<engine::Light>();
  // Night darkens the sun through intensity 0 while the component stays enabled.
  EXPECT_TRUE(sun.Enabled());
  EXPECT_FLOAT_EQ(sun.intensity, e.sun);
  // An open panel stays open after Opening (true && !false) and is shut after Night (true &&
  // !true).
  EXPECT_EQ(run.Self("Season_Panel"), panelWasOpen && !e.closesPanel);
  if (e.closesPanel) {
    EXPECT_TRUE(run.Find("RC_Camera").GetComponent<engine::Camera>()->Enabled());
  }
}

TEST(Weather, EveryLookOfBothModes) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad})
    for (Look look : {Look::Opening, Look::Sunny, Look::Rain, Look::Night}) {
      SCOPED_TRACE(testing::Message()
                   << (mode == Level_Mode::City ? "City" : "Off-road") << " look " << static_cast<int>(look));
      Level_Run run({.mode = mode});
      // Opened by hand, since a panel that was already shut could not show whether the look closes
      // it.
      run.Find("Season_Panel").SetActive(true);
      Apply(run, look);
      ExpectLook(run, look, true);
      if (look == Look::Opening) {
        EXPECT_FALSE(run.Find("RC_Camera").GetComponent<engine::Camera>()->Enabled());
      }
    }
}

TEST(Weather, TheRunOpensSunnyAndNightAfterRainClearsTheRain) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    Level_Run run({.mode = mode});
    ExpectLook(run, Look::Opening, false);
    Apply(run, Look::Rain);
    Apply(run, Look::Night);
    // Rain left Rain_Set on and ambient intensity at 0.4; Night's row wants off and 0.
    ExpectLook(run, Look::Night, false);
  }
}

TEST(Weather, RestartAfterANightRunOpensSunnyAgain) {
  Level_Run run({.mode = Level_Mode::City});
  run.city().NOn();
  run.city().Restart();
  // Lets 0.6 seconds of the run pass after Restart before the look is read.
  run.Seconds(0.6);
  ExpectLook(run, Look::Opening, false);
}

TEST(Weather, EnvironmentComesOnWithTheControllerAndTheSkyTurns) {
  Level_Run run({});
  EXPECT_TRUE(run.Self("Environment"));
  // Switched off first, so finding it on later shows that enabling the controller did it.
  run.Find("Environment").SetActive(false);
  run.city().SetEnabled(false);
  run.city().SetEnabled(true);
  EXPECT_TRUE(run.Self("Environment"));
  auto& sky = *engine::RenderSettings::Of(run.w()).skybox;
  const float before = sky.GetFloat("_Rotation");
  run.Seconds(2);
  // Two seconds should add 1.0 degree; the tolerance absorbs frame stepping.
  EXPECT_NEAR(sky.GetFloat("_Rotation") - before, 1.0f, 0.05f);  // 0.5 degrees per second
}

}  // namespace
