// The level scenes' skeleton: every reference of the controller's groups is filled, every array has the
// size the level needs (five per level and per bus, four en-route cut-scenes, seven animators, eight
// sounds), and each object answers to its field's name (Field[i] for an array entry), which is how
// scripts reach it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "platform/vehicle/CameraRig.h"
#include "route/Bus_Offline_Player.h"
#include "route/Offroad_Player.h"
#include "support/Level_Fixture.h"

using content::Level_Mode;
using testing_support::Level_Options;
using testing_support::Level_Run;

namespace {

// Together with the overload below, this lets one template body check references to objects and
// references to components: an object stands for itself, a component for the object that carries
// it.
engine::GameObject& ObjectOf(engine::GameObject& o) {
  return o;
}
// Chosen for a reference typed as a component, such as a handler or a sound. The component's own
// address could never equal the object that Find returns, so its owner is compared instead.
engine::GameObject& ObjectOf(engine::Component& c) {
  return c.Object();
}

// The reference is set and is the object found by its field name.
template <class T>
void ExpectNamed(Level_Run& run, const engine::Ref<T>& ref, const std::string& name) {
  // A fatal assertion returns only from this helper, so an unset reference is reported without
  // being dereferenced on the next line, and the caller goes on to its next field.
  ASSERT_TRUE(ref.IsSet()) << name << " is not set";
  // Addresses are compared, not names: a reference to a second object that happens to bear the
  // same name still fails.
  EXPECT_EQ(&ObjectOf(ref.Get()), &run.Find(name)) << name;
}

// The array has exactly `size` entries and entry i is the object named Field[i].
template <class T>
void ExpectArray(Level_Run& run, const engine::RefArray<T>& array, const std::string& field,
                 std::size_t size) {
  // The size is settled before the loop because the loop runs to the expected size, not the actual
  // one. On a mismatch this array is given up, and the caller continues with the others.
  ASSERT_EQ(array.size(), size) << field;
  for (std::size_t i = 0; i < size; ++i) {
    // For "Player" and size 5 the names run from Player[0] to Player[4]. Order counts: two swapped
    // entries are each reported, since each is looked up by its own index.
    const std::string name = fmt::format("{}[{}]", field, i);
    EXPECT_EQ(&ObjectOf(array.at(static_cast<long long>(i))), &run.Find(name)) << name;
  }
}

// What both modes' groups share (the field names are the same in both).
template <class C>
void ExpectSharedGroups(Level_Run& run, C& c) {
  // C is either mode's controller, so whatever is read below must exist in both or the template
  // stops compiling for one of them. Fields of a single mode are checked in that mode's own test.
  auto& ha = c.HA;
  const auto& bsp = ha.BSP;
  ExpectArray(run, bsp.Player, "Player", 5);
  // This table and setNames are parallel: entry k here is checked under name k there. A set added
  // to one must be added to the other at the same position.
  const engine::RefArray<engine::GameObject>* sets[] = {
      &bsp.Bus_1_Sit,        &bsp.Bus_2_Sit,        &bsp.Bus_3_Sit,        &bsp.Bus_4_Sit,
      &bsp.Bus_5_Sit,        &bsp.Bus_Middle_Car_1, &bsp.Bus_Middle_Car_2, &bsp.Bus_Middle_Car_3,
      &bsp.Bus_Middle_Car_4, &bsp.Bus_Middle_Car_5, &bsp.Bus_End_Car_1,    &bsp.Bus_End_Car_2,
      &bsp.Bus_End_Car_3,    &bsp.Bus_End_Car_4,    &bsp.Bus_End_Car_5};
  const char* setNames[] = {"Bus_1_Sit",        "Bus_2_Sit",        "Bus_3_Sit",        "Bus_4_Sit",
                            "Bus_5_Sit",        "Bus_Middle_Car_1", "Bus_Middle_Car_2", "Bus_Middle_Car_3",
                            "Bus_Middle_Car_4", "Bus_Middle_Car_5", "Bus_End_Car_1",    "Bus_End_Car_2",
                            "Bus_End_Car_3",    "Bus_End_Car_4",    "Bus_End_Car_5"};
  // Fifteen sets of five entries are checked here. At k = 5, for example, Bus_Middle_Car_1 is
  // expected to hold Bus_Middle_Car_1[0] to Bus_Middle_Car_1[4]. The bound comes from sets alone,
  // so setNames must be at least as long.
  for (std::size_t k = 0; k < std::size(sets); ++k) ExpectArray(run, *sets[k], setNames[k], 5);
  ExpectArray(run, bsp.First_Position, "First_Position", 5);
  ExpectArray(run, bsp.Second_Position, "Second_Position", 5);
  ExpectArray(run, bsp.Third_Position, "Third_Position", 5);
  ExpectArray(run, bsp.First_Scene, "First_Scene", 5);
  ExpectArray(run, bsp.Second_Scene, "Second_Scene", 5);
  ExpectArray(run, bsp.Third_Scene, "Third_Scene", 5);

  const auto& bruc = ha.BRUC;
  ExpectNamed(run, bruc.Engine_Startup, "Engine_Startup");
  ExpectNamed(run, bruc.RC_Camera, "RC_Camera");
  ExpectNamed(run, bruc.RC_Camera_Cover, "RC_Camera_Cover");
  ExpectNamed(run, bruc.RC_Control, "RC_Control");
  ExpectArray(run, bruc.Telling_Instruction, "Telling_Instruction", 5);
  ExpectNamed(run, bruc.Skip, "Skip");
  ExpectNamed(run, bruc.Bus_Sound, "Bus_Sound");
  ExpectNamed(run, bruc.Seatbelt_ON, "Seatbelt_ON");
  ExpectNamed(run, bruc.Seatbelt_OFF, "Seatbelt_OFF");
  ExpectNamed(run, bruc.Black_Screen, "Black_Screen");
  ExpectArray(run, bruc.Sound, "Sound", 8);
  // Each slot sounds like its role: seatbelt warning and buckle, door, brake, reverse beeper,
  // driving loop, narration, engine start.
  const char* const roles[8] = {"seatbelt_chime", "seatbelt_click", "door_close", "brake_hiss",
                                "reverse_beep",   "engine_idle",    "narration",  "engine_start"};
  // The array check above covers the objects; this loop covers what they play. A clip's name gives
  // its slot while its key gives the sound, so slot 4 needs the name Sound[4] and the key
  // reverse_beep. Reordering the sounds therefore means reordering roles too.
  for (int slot = 0; slot < 8; ++slot) {
    const auto& clip = bruc.Sound.at(slot).clip;
    // The clip is dereferenced next, so a missing one has to stop here. This return leaves the
    // whole function, and the groups further down go unchecked in that run.
    ASSERT_TRUE(clip) << "Sound[" << slot << "] has no clip";
    EXPECT_EQ(clip->name, fmt::format("Sound[{}]", slot));
    EXPECT_EQ(clip->key.sound, roles[slot]) << "Sound[" << slot << "]";
  }
  ExpectNamed(run, bruc.Pause_Panel, "Pause_Panel");
  ExpectNamed(run, bruc.Complete_Panel, "Complete_Panel");
  ExpectNamed(run, bruc.Loading, "Loading");

  const auto& map = ha.Map_System;
  ExpectArray(run, map.Player_Inside_Hostess, "Player_Inside_Hostess", 5);
  ExpectNamed(run, map.Display_Time, "Display_Time");
  ExpectArray(run, map.Level_People, "Level_People", 5);
  ExpectNamed(run, map.Coins, "Coins");
  ExpectArray(run, map.First_Item, "First_Item", 5);
  ExpectArray(run, map.Second_Item, "Second_Item", 5);
  ExpectNamed(run, map.Routes, "Routes");
  ExpectNamed(run, map.Minimap, "Minimap");

  const auto& silo = ha.SILO;
  ExpectNamed(run, silo.Season_Panel, "Season_Panel");
  // Seven is a fixed number of animators, not one per level or per bus like the arrays of five
  // around it.
  ExpectArray(run, silo.Object_Motion, "Object_Motion", 7);
  ExpectNamed(run, silo.Bus_All_Level, "Bus_All_Level");
  ExpectArray(run, silo.Levels, "Levels", 5);
  ExpectArray(run, silo.First_Checkpoint, "First_Checkpoint", 5);
  ExpectArray(run, silo.Second_Checkpoint, "Second_Checkpoint", 5);
  ExpectNamed(run, silo.Instruction_Panel, "Instruction_Panel");

  const auto& m = ha.MIHWC;
  ExpectNamed(run, m.Drive_B, "Drive_B");
  ExpectNamed(run, m.Light_Button, "Light_Button");
  ExpectNamed(run, m.Left_I, "Left_I");
  ExpectNamed(run, m.Right_I, "Right_I");
  ExpectNamed(run, m.Reverse_B, "Reverse_B");
  ExpectNamed(run, m.St_Active, "St_Active");
  ExpectNamed(run, m.Ar_Active, "Ar_Active");
  ExpectNamed(run, m.Ti_Active, "Ti_Active");
  // These five arrays are checked by count only; their entries are not looked up by name in the
  // scene.
  EXPECT_EQ(m.DB_Sprites.size(), 2u);
  EXPECT_EQ(m.RB_Sprites.size(), 2u);
  EXPECT_EQ(m.Light_Button_Sprites.size(), 4u);
  EXPECT_EQ(m.Indicator_Left.size(), 2u);
  EXPECT_EQ(m.Indicator_Right.size(), 2u);

  ExpectNamed(run, ha.IC.No_Internet_Panel, "No_Internet_Panel");
  ExpectNamed(run, ha.IC.AdNotAvailablePanel, "AdNotAvailablePanel");
  EXPECT_FLOAT_EQ(ha.IC.displayTime, 2);
  ExpectNamed(run, ha.Funfare, "Funfare");

  const auto& env = ha.Env;
  ExpectNamed(run, env.Env_Light, "Env_Light");
  ExpectNamed(run, env.Environment, "Environment");
  ExpectNamed(run, env.Cable, "Cable");
  ExpectNamed(run, env.Rain_Set, "Rain_Set");
  ExpectNamed(run, env.Day_Env_Road, "Day_Env_Road");
  ExpectNamed(run, env.Rain_Env_Road, "Rain_Env_Road");
  ExpectNamed(run, env.Sun_B, "Sun_B");
  ExpectNamed(run, env.Rain_B, "Rain_B");
  ExpectNamed(run, env.Night_B, "Night_B");
  EXPECT_FLOAT_EQ(env.skyboxRotationSpeed, 0.5f);
  // All three are required first because their names are read straight after.
  ASSERT_TRUE(env.World_Material_Sunny && env.World_Material_Rain && env.World_Material_Night);
  EXPECT_EQ(env.World_Material_Sunny->name, "World_Material_Sunny");
  EXPECT_EQ(env.World_Material_Rain->name, "World_Material_Rain");
  EXPECT_EQ(env.World_Material_Night->name, "World_Material_Night");

  // The controller's reference must lead back to this very instance, not merely to one of the same
  // type.
  EXPECT_EQ(c.MM_Prefernce.TryGet(), &c);
  // The callers build the run and advance no frames before this check, so it pins the starting
  // value.
  EXPECT_FALSE(c.isProcessing);
}

TEST(LevelSkeleton, CityGroupsAreFilledAndNamedAfterTheirFields) {
  Level_Run run({.mode = Level_Mode::City});
  auto& city = run.city();
  ExpectSharedGroups(run, city);
  auto& ha = city.HA;
  ExpectNamed(run, ha.LWP.LW_People_Cover, "LW_People_Cover");
  ExpectArray(run, ha.LWP.LW_People, "LW_People", 5);
  ExpectNamed(run, ha.LWP.LW_Traffic_Cover, "LW_Traffic_Cover");
  ExpectArray(run, ha.LWP.LW_Traffic, "LW_Traffic", 5);
  ExpectArray(run, ha.Map_System.Extra_Scene, "Extra_Scene", 4);
  ExpectNamed(run, ha.Env.Water_In_SSR, "Water_In_SSR");
  ExpectNamed(run, ha.Env.Water_In_NS, "Water_In_NS");
}

TEST(LevelSkeleton, OffroadGroupsAreFilledAndNamedAfterTheirFields) {
  Level_Run run({.mode = Level_Mode::Offroad});
  auto& offroad = run.offroad();
  ExpectSharedGroups(run, offroad);
  auto& ha = offroad.HA;
  ExpectArray(run, ha.LWP.First_Station, "First_Station", 5);
  ExpectArray(run, ha.LWP.Second_Station, "Second_Station", 5);
  ExpectNamed(run, ha.LWP.LW_People_Cover, "LW_People_Cover");
  ExpectNamed(run, ha.LWP.Traffic, "Traffic");
  // The controller and its group each hold a reference called Traffic, and both must lead to the
  // same object.
  ExpectNamed(run, offroad.Traffic, "Traffic");
  ExpectNamed(run, ha.BRUC.Trees_Grass, "Trees_Grass");
  ExpectNamed(run, ha.Map_System.Hostess_B, "Hostess_B");
  EXPECT_EQ(ha.Map_System.Hostess_B_clickCount, 0);
  ExpectNamed(run, ha.Env.Day_Time_Environment, "Day_Time_Environment");
  ExpectNamed(run, ha.Env.Night_Time_Environment, "Night_Time_Environment");
  ExpectArray(run, ha.WP.P, "P", 5);
}

// Every field of each bus's route handler answers to its name as a tester would write it: a field that
// one object serves for every bus (the door panel, the camera rig, the controller, the en-route
// cut-scene volumes) by the bare field name, a field of the bus's own by Player[b]/field; the sprites
// and clips carry their fields' names.
template <class Handler>
void ExpectHandlerGroupsNamed(Level_Run& run) {
  for (int b = 0; b < 5; ++b) {
    // Names such as Door_Open are the same for all five buses, so the trace adds the bus index to
    // each failure message.
    SCOPED_TRACE(fmt::format("bus {}", b));
    // For b = 2 the prefix is Player[2]/, and the bus's own door is looked up as Player[2]/Door.
    // The prefix is needed because every bus has a child of that name.
    const std::string bus = fmt::format("Player[{}]/", b);
    auto* h = run.Find(fmt::format("Player[{}]", b)).GetComponent<Handler>();
    // A missing handler ends the whole function, so the buses after this one are not checked
    // either.
    ASSERT_NE(h, nullptr);
    ExpectNamed(run, h->RC, "RC");
    ExpectNamed(run, h->FHNS, "FHNS");
    ExpectNamed(run, h->Dummy0, bus + "Dummy0");
    const auto& paint = h->PBDD.Player_Paint;
    ExpectNamed(run, paint.Hostess_Out, bus + "Hostess_Out");
    ExpectNamed(run, paint.Hostess_Idle, bus + "Hostess_Idle");
    ExpectNamed(run, paint.Hostess_In, bus + "Hostess_In");
    ExpectNamed(run, paint.End_Point_HO, bus + "End_Point_HO");
    // Only one of the two handler types need have these fields. The branch is dropped at compile
    // time when L1P1_T is absent, and that one field answers for all four, so a rename of it must
    // be carried over here or the checks vanish silently.
    if constexpr (requires { paint.L1P1_T; }) {
      ExpectNamed(run, paint.L1P1_T, "L1P1_T");
      ExpectNamed(run, paint.L2P1_T, "L2P1_T");
      ExpectNamed(run, paint.L3P1_T, "L3P1_T");
      ExpectNamed(run, paint.L4P1_T, "L4P1_T");
    }
    const auto& door = h->PBDD.Door;
    ExpectNamed(run, door.Door, bus + "Door");
    // Without the bus prefix, all five handlers must refer to one and the same panel.
    ExpectNamed(run, door.Main_Door_Panel, "Main_Door_Panel");
    ExpectNamed(run, door.Middel_Door, "Middel_Door");
    ExpectNamed(run, door.End_Door, "End_Door");
    ExpectNamed(run, door.Door_Open, "Door_Open");
    ExpectNamed(run, door.Thank_You_Sound, "Thank_You_Sound");
    ASSERT_TRUE(door.Door_Icon);
    EXPECT_EQ(door.Door_Icon->name, "Door_Icon");
    // Handled like the fields above: Fuel_Icon decides at compile time whether both icons are
    // checked.
    if constexpr (requires { door.Fuel_Icon; }) {
      ASSERT_TRUE(door.Fuel_Icon && door.Money_Icon);
      EXPECT_EQ(door.Fuel_Icon->name, "Fuel_Icon");
      EXPECT_EQ(door.Money_Icon->name, "Money_Icon");
    }
    const auto& hints = h->PBDD.Direction_S;
    ExpectNamed(run, hints.Direction_Sound, "Direction_Sound");
    ASSERT_TRUE(hints.Left_Direction && hints.Right_Direction && hints.Straight_Direction);
    EXPECT_EQ(hints.Left_Direction->name, "Left_Direction");
    EXPECT_EQ(hints.Right_Direction->name, "Right_Direction");
    EXPECT_EQ(hints.Straight_Direction->name, "Straight_Direction");
  }
}

TEST(LevelSkeleton, EveryRouteHandlerFieldAnswersToItsName) {
  {
    // The inner block destroys the city run before the off-road run is built, so the two levels
    // never exist side by side.
    Level_Run run({.mode = Level_Mode::City});
    ExpectHandlerGroupsNamed<Bus_Offline_Player>(run);
  }
  Level_Run run({.mode = Level_Mode::Offroad});
  // The handler type has to match the mode of the run; with the wrong one GetComponent finds
  // nothing and the check stops at the first bus.
  ExpectHandlerGroupsNamed<Offroad_Player>(run);
}

}  // namespace
