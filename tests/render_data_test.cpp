// Render data the window draws from: height fields, materials and their per-renderer copies, the main
// camera choice and the scene-wide render settings.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/HeightField.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(HeightField, BilinearInsideAndEdgeHeightOutside) {
  // Heights run along x first, then z: sample (x, z) is number z * 3 + x. At (3, 1) the point lies
  // midway between four samples, so the height is (2 + 4 + 12 + 14) / 4 = 8. At (4, 0.5) it is a
  // quarter of the way from 4 to 14, which is 6.5. Points outside take the nearest edge, so (9, 9)
  // gives 14.
  HeightField field(3, 2, 2.0f);  // x: 0, 2, 4   z: 0, 2
  ASSERT_TRUE(field.SetHeights(std::vector<float>{0, 2, 4, 10, 12, 14}));
  struct Case {
    float x, z, h;
  };
  const Case cases[] = {
      {0, 0, 0}, {4, 2, 14}, {1, 0, 1}, {3, 1, 8}, {2, 1, 7}, {-5, 0, 0}, {9, 9, 14}, {4, 0.5f, 6.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(field.HeightAt(c.x, c.z), c.h) << c.x << ", " << c.z;
  // Three samples span two cells of 2, hence 4 and not 6.
  EXPECT_FLOAT_EQ(field.SizeX(), 4);
  EXPECT_FLOAT_EQ(field.MinHeight(), 0);
  EXPECT_FLOAT_EQ(field.MaxHeight(), 14);
}

TEST(HeightField, BadInputIsRefusedNotFatal) {
  TestWorld w;
  HeightField field(0, 1, -1);  // raised to the smallest grid, cell size 1
  EXPECT_EQ(field.Width(), 2);
  EXPECT_FLOAT_EQ(field.CellSize(), 1);
  // A 2 by 2 grid needs four heights; a list of another length is refused and the field stays flat
  // at 0.
  EXPECT_FALSE(field.SetHeights(std::vector<float>{1, 2, 3}));
  EXPECT_FLOAT_EQ(field.HeightAt(0.5f, 0.5f), 0);
  // Sample indices run 0 to 1 here. Unlike HeightAt, Sample does not clamp to the edge but throws.
  EXPECT_THROW(field.Sample(2, 0), IndexOutOfRange);
  EXPECT_TRUE(Log::HistoryContains("HeightField"));

  HeightField huge(1 << 30, 3, 1);  // a corrupt size does not allocate gigabytes
  EXPECT_EQ(huge.Width(), HeightField::kMaxSamples);
  HeightField two(2, 2, 1);
  // NaN and infinity are taken as 0 while the call still succeeds, so neither reaches a height or
  // the maximum.
  EXPECT_TRUE(two.SetHeights(std::vector<float>{1, NAN, INFINITY, 4}));
  EXPECT_FLOAT_EQ(two.HeightAt(1, 0), 0);
  EXPECT_FLOAT_EQ(two.MaxHeight(), 4);
}

TEST(Terrain, SharesItsFieldAndReadsWorldHeights) {
  TestWorld w;
  GameObject& ground = w->CreateObject("Terrain");
  ground.SetPosition({100, 5, 100});
  auto& terrain = ground.AddComponent<Terrain>(HeightField(2, 2, 10));
  terrain.MutableField().SetSample(1, 1, 4);
  std::shared_ptr<const HeightField> kept = terrain.SharedField();
  // World (110, 110) is the corner sample with height 4, and the object's own y of 5 is added: 9.
  // The centre below averages 0, 0, 0 and 4 to 1, which gives 6.
  EXPECT_FLOAT_EQ(terrain.HeightAtWorld(110, 110), 9);
  EXPECT_FLOAT_EQ(terrain.HeightAtWorld(105, 105), 6);
  // The shared pointer leads to the terrain's own field, not to a copy.
  EXPECT_EQ(kept.get(), &terrain.Field());
}

TEST(MeshRenderer, OwnMaterialIsACopyOnFirstEdit) {
  TestWorld w;
  MaterialPtr road = MaterialLibrary::Of(*w).GetOrCreate("Road", {0.3f, 0.3f, 0.3f, 1});
  // A known name gives back the material already made, and the colour can be left out.
  EXPECT_EQ(MaterialLibrary::Of(*w).GetOrCreate("Road"), road);
  auto& scrolling =
      w->CreateObject("Scroll").AddComponent<MeshRenderer>(ShapeKind::Plane, Vec3(10, 0, 10), road);
  auto& still = w->CreateObject("Still").AddComponent<MeshRenderer>(ShapeKind::Plane, Vec3(10, 0, 10), road);

  EXPECT_EQ(scrolling.DrawnMaterial(), road.get());
  // Calling material() makes the renderer's own copy, and later calls return that same copy.
  // DrawnMaterial() only looks, so the check before this line left the shared one in use.
  scrolling.material().SetTextureOffset("_MainTex", {0, 0.25f});
  EXPECT_EQ(scrolling.material().TextureOffset(), Vec2(0, 0.25f));
  EXPECT_EQ(scrolling.DrawnMaterial()->TextureOffset(), Vec2(0, 0.25f));
  EXPECT_EQ(still.DrawnMaterial()->TextureOffset(), Vec2(0, 0)) << "the shared material is untouched";
  EXPECT_EQ(road->TextureOffset(), Vec2(0, 0));
  // The copy starts from the shared material's values, so the colour carries over.
  EXPECT_EQ(scrolling.material().color, road->color);

  auto& bare = w->CreateObject("Bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(bare.DrawnMaterial(), nullptr);
  bare.material().SetFloat("_Glossiness", 0.5f);  // no shared material: a default one is made
  EXPECT_FLOAT_EQ(bare.DrawnMaterial()->GetFloat("_Glossiness"), 0.5f);
  // A property that was never set returns the fallback passed in.
  EXPECT_FLOAT_EQ(bare.DrawnMaterial()->GetFloat("_Unknown", -1), -1);
}

TEST(Camera, MainIsTheEnabledActiveCameraOfHighestDepth) {
  TestWorld w;
  EXPECT_EQ(Camera::Main(*w), nullptr);
  GameObject& rig = w->CreateObject("RC_Camera");
  auto& driving = rig.AddComponent<Camera>();
  driving.depth = 1;
  auto& cutscene = w->CreateObject("Cutscene_Camera").AddComponent<Camera>();
  cutscene.depth = 5;
  EXPECT_EQ(Camera::Main(*w), &cutscene);
  // Disabling the component is enough to drop it from the choice, whatever its depth.
  cutscene.SetEnabled(false);
  EXPECT_EQ(Camera::Main(*w), &driving);
  // The driving camera is still enabled itself; its inactive object rules it out.
  rig.SetActive(false);
  EXPECT_EQ(Camera::Main(*w), nullptr);
}

TEST(RenderSettings, BelongToTheirWorld) {
  TestWorld a, b;
  RenderSettings::Of(*a).skybox = MaterialLibrary::Of(*a).GetOrCreate("World_Material_Night");
  RenderSettings::Of(*a).ambientIntensity = 0.4f;
  EXPECT_EQ(RenderSettings::Of(*a).SkyName(), "World_Material_Night");
  EXPECT_EQ(RenderSettings::Of(*b).SkyName(), "");
  EXPECT_FLOAT_EQ(RenderSettings::Of(*b).ambientIntensity, 1);
  // The settings hold the library's own material, so an edit through the skybox shows when it is
  // looked up by name.
  RenderSettings::Of(*a).skybox->SetFloat("_Rotation", 12.5f);
  EXPECT_FLOAT_EQ(MaterialLibrary::Of(*a).Find("World_Material_Night")->GetFloat("_Rotation"), 12.5f);
  // Find does not create what it misses, and the name in one world is unknown in the other.
  EXPECT_EQ(MaterialLibrary::Of(*b).Find("World_Material_Night"), nullptr);
}

TEST(Light, OnOffIsTheEnabledFlag) {
  TestWorld w;
  auto& sun = w->CreateObject("Env_Light").AddComponent<Light>(LightType::Directional, 1.6f);
  sun.intensity = 0;
  // Switching the light off goes through the flag and leaves the intensity as it was set.
  sun.SetEnabled(false);
  EXPECT_FALSE(sun.IsActiveAndEnabled());
  EXPECT_FLOAT_EQ(sun.intensity, 0);
}
