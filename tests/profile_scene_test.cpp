// The splash and profile controller on a small hand-built scene: the splash timeline with its ads and
// the background load of the menu, the stored-profile shortcut, the form (filling, choosing, saving)
// and the licence card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/Scene_Registry.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "menu/Bus_Offline_Profile.h"
#include "state/Scene_List.h"
#include "state/Stored_Keys.h"
#include "support/AdsFixture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace engine;
using engine::ui::Image;
using engine::ui::InputField;
using engine::ui::Sprite;
using engine::ui::SpritePtr;
using engine::ui::Text;
using engine::ui::Toggle;
using engine::ui::ToggleGroup;
using platform::ads::AdKind;
using testing_support::TestWorld;

namespace {

// The scene's objects, as a test reaches them.
struct Profile_Scene {
  // Set by BuildProfile from references the World hands out. Nothing here deletes its target, so a
  // Profile_Scene must not be used after its world is gone.
  Bus_Offline_Profile* c = nullptr;
  GameObject *splash1 = nullptr, *splash2 = nullptr, *splash3 = nullptr, *pofile = nullptr,
             *loading = nullptr, *save = nullptr;
  Animator* engine = nullptr;
  AudioSource *engineStart = nullptr, *engineIdle = nullptr, *selected = nullptr, *button = nullptr;
  InputField *name = nullptr, *age = nullptr;
  ToggleGroup* gender = nullptr;
  std::vector<Toggle*> genders;
  std::vector<Image*> avatars, flags;
  std::vector<GameObject*> avatarMarkers, flagMarkers;
  // Kept apart from the avatars' own sprites, index for index, so a test can tell a licence
  // picture from the form's picture of the same avatar.
  std::vector<SpritePtr> licence;
  Image *cR = nullptr, *countryR = nullptr, *avatarP = nullptr;
  // un and ua sit on the same objects as the name and age input fields, while driverName and
  // driverAge belong to the licence card.
  Text *driverName = nullptr, *driverAge = nullptr, *un = nullptr, *ua = nullptr;
};

// A looped source does not run out by itself, so finding engineIdle silent after splash 3 shows
// that something stopped it.
AudioSource& Sound(World& w, GameObject& parent, const char* name, bool loop = false) {
  return w.CreateObject(name, &parent).AddComponent<AudioSource>(AudioClip::Make(name, "click", 0.5), loop);
}

// Three avatars with three licence pictures, three flags with markers; the splash path unless told.
Profile_Scene BuildProfile(World& w, bool splashPath = true) {
  Profile_Scene s;
  // Declared before the first object and alive until the function returns, so the objects and the
  // field assignments below all fall inside one batch.
  World::BuildBatch batch(w);
  GameObject& root = w.CreateObject("Profile_Controller");
  s.c = &root.AddComponent<Bus_Offline_Profile>();
  Bus_Offline_Profile& c = *s.c;
  c.Stage.Set(&c);
  // The two flags are set as opposites: Main_Menu selects the splash timeline, Real_Main_Menu the
  // path that goes straight to loading.
  c.Scene_S.Main_Menu = splashPath;
  c.Scene_S.Real_Main_Menu = !splashPath;

  // Objects made here start inactive, so a later ActiveSelf() of true proves that the controller
  // showed them.
  auto hidden = [&](const char* name) {
    GameObject& o = w.CreateObject(name, &root);
    o.SetActive(false);
    return &o;
  };
  s.splash1 = hidden("Splash_1");
  s.splash2 = hidden("Splash_2");
  s.splash3 = hidden("Splash_3");
  s.pofile = hidden("Pofile");
  s.loading = hidden("Loading");
  s.engine = &w.CreateObject("Engine_S", s.splash2).AddComponent<Animator>();
  // The values go in by position. Five of them are plain GameObject pointers, so two swapped ones
  // would still compile and show the wrong panel.
  c.L_Ui = Loading_UI{s.pofile, s.loading, s.splash1, s.splash2, s.splash3, s.engine};

  s.engineStart = &Sound(w, root, "Engine_Start");
  s.engineIdle = &Sound(w, root, "Engine_Idle", true);
  s.selected = &Sound(w, root, "Selected_Sound");
  s.button = &Sound(w, root, "Button_Sound");
  // The second slot stays null, so these tests run with one audio source fewer than the record has
  // room for.
  c.Audio_E = Audio_Elements{s.button, nullptr, s.selected, s.engineStart, s.engineIdle};

  Profile_Bus_UI form;
  // Three choices make 0 to 2 the valid indices, and 3 the first invalid one, which the tests use
  // as a boundary.
  for (int i = 0; i < 3; ++i) {
    const std::string index = "[" + std::to_string(i) + "]";
    GameObject& avatar = w.CreateObject("Avatar_Image" + index, s.pofile);
    s.avatars.push_back(&avatar.AddComponent<Image>(Sprite::Make("Avatar" + index, "avatar", {}, i)));
    // The marker is a child of its picture and starts hidden; selecting a choice is what turns it
    // on.
    s.avatarMarkers.push_back(&w.CreateObject("Marker", &avatar));
    s.avatarMarkers.back()->SetActive(false);
    form.Avatar_Image.push_back(s.avatars.back());
    s.licence.push_back(Sprite::Make("A_Pic_Set" + index, "avatar", {}, i));

    GameObject& flag = w.CreateObject("Country_Image" + index, s.pofile);
    s.flags.push_back(&flag.AddComponent<Image>(Sprite::Make("Flag" + index, "flag", {}, i)));
    s.flagMarkers.push_back(&w.CreateObject("Marker", &flag));
    s.flagMarkers.back()->SetActive(false);
    form.Country_Image.push_back(s.flags.back());
  }
  form.A_Pic_Set = s.licence;
  GameObject& nameField = w.CreateObject("User_Name", s.pofile);
  // Input field and label share one object, the same arrangement the last test requires of the
  // game's own scene.
  s.name = &nameField.AddComponent<InputField>();
  s.un = &nameField.AddComponent<Text>();
  GameObject& ageField = w.CreateObject("User_Age", s.pofile);
  s.age = &ageField.AddComponent<InputField>();
  s.ua = &ageField.AddComponent<Text>();
  GameObject& group = w.CreateObject("Gender", s.pofile);
  s.gender = &group.AddComponent<ToggleGroup>();
  // Lets the group stand with no toggle on, which the "no gender" case of the saving test depends
  // on.
  s.gender->allowSwitchOff = true;
  // The order fixes the indices the tests use, 0 for Male and 1 for Female. The object's name
  // matters too: it is the text expected in the store after saving.
  for (const char* g : {"Male", "Female"}) {
    s.genders.push_back(&w.CreateObject(g, &group).AddComponent<Toggle>());
    s.genders.back()->SetGroup(s.gender);
  }
  s.cR = &w.CreateObject("C_R", s.pofile).AddComponent<Image>();
  s.countryR = &w.CreateObject("Country_R", s.pofile).AddComponent<Image>();
  form.UN.Set(s.un);
  form.UA.Set(s.ua);
  form.Gender.Set(s.gender);
  form.User_Name.Set(s.name);
  form.User_Age.Set(s.age);
  form.C_R.Set(s.cR);
  form.Country_R.Set(s.countryR);
  // form is a local, so its fields have to be wired before this assignment hands the record to the
  // controller.
  c.P_B_Ui = form;
  // c is itself a reference, so the capture refers to the component and stays usable after this
  // function has returned.
  s.name->onValueChanged.AddListener([&c](const std::string&) { c.OnInputChanged(); });
  s.age->onValueChanged.AddListener([&c](const std::string&) { c.OnInputChanged(); });

  // Save_B hangs under the root rather than the profile panel, so its own active flag is what the
  // form test checks.
  s.save = hidden("Save_B");
  // The dash differs from the stored name and age used here, which makes a card that was never
  // filled in recognisable.
  s.driverName = &w.CreateObject("Driver_Name", s.loading).AddComponent<Text>("-");
  s.driverAge = &w.CreateObject("Driver_Age", s.loading).AddComponent<Text>("-");
  s.avatarP = &w.CreateObject("Avatar_P", s.loading).AddComponent<Image>(Sprite::Make("Blank", ""));
  c.L_B_UI = License_Bus_UI{s.save, s.driverName, s.driverAge, s.avatarP};
  return s;
}

// Writes all five keys, which makes the profile complete. The avatar is not range-checked, so the
// licence test can store an index without a picture; age is a string, while avatar and flag are
// integers.
void StoreProfile(Store& store, int avatar = 1) {
  store.SetString(Stored_Keys::User_Name, "Ada");
  store.SetString(Stored_Keys::Userage, "36");
  store.SetString(Stored_Keys::Gender, "Female");
  store.SetInt(Stored_Keys::Avatar_Pic, avatar);
  store.SetInt(Stored_Keys::Country_Pic, 2);
}

// The five keys of a complete profile, listed so that a refused save can be shown to have written
// none of them.
const std::string_view kProfileKeys[] = {Stored_Keys::User_Name, Stored_Keys::Userage, Stored_Keys::Gender,
                                         Stored_Keys::Avatar_Pic, Stored_Keys::Country_Pic};

// Whole frames of 1/60 s for this many seconds, counted exactly.
void Step(testing_support::AdsFixture& ads, double seconds) {
  // Rounding instead of truncating keeps a product such as 3.95 * 60 at 237 frames even if
  // floating point lands just below it. With the 3 frames of 0.05 s that makes exactly 240, or 4
  // s.
  ads.Frames(static_cast<int>(std::lround(seconds * 60)));
}

void AddMenuScene(World& w) {
  // The name must be the one the controller loads, since the tests recognise arrival in the menu
  // by the active scene's name.
  w.scenes().Add({std::string(Scene_List::Menu), [](World& world) { world.CreateObject("Menu_Marker"); }});
}

}  // namespace

// Splash 1 for 4 s, splash 2 until the engine roars, 2 s of engine start, 3 s of idle, 4 s of the
// loading card, then banners 0 and 1 and the profile panel; with a stored profile straight on to
// loading: 1.5 s, the interstitial, 1.5 s, and the menu loaded in the background.
TEST(ProfileSplash, TimelineFromTheLogoToTheMenu) {
  testing_support::AdsFixture ads;
  World& w = ads.world();
  AddMenuScene(w);
  // Ads are loaded before the scene exists, so the interstitial check further down does not depend
  // on how long loading takes.
  ASSERT_TRUE(ads.UntilSlotsLoaded());
  StoreProfile(w.store());
  Profile_Scene s = BuildProfile(w);
  EXPECT_FALSE(w.device().KeepScreenAwake());

  ads.Frames(1);  // the first frame: StartupFlow
  EXPECT_TRUE(w.device().KeepScreenAwake());
  EXPECT_TRUE(s.splash1->ActiveSelf());
  // The splash timer starts in the first frame, so 237 more frames must leave splash 1 up and the
  // next 3 must end it. The later stages are bracketed the same way, just before and right at
  // their limit.
  Step(ads, 3.95);
  EXPECT_TRUE(s.splash1->ActiveSelf());
  Step(ads, 0.05);
  EXPECT_FALSE(s.splash1->ActiveSelf());
  EXPECT_TRUE(s.splash2->ActiveSelf());
  Step(ads, 10);
  EXPECT_TRUE(s.splash2->ActiveSelf()) << "the title card waits for the engine";

  // Called by hand, as nothing in the timeline triggers it. The animator flag and the start sound
  // are checked without a frame in between, so both must be set within the call.
  s.c->Bus_Engine_Roar();
  EXPECT_TRUE(s.engine->GetBool("Start_Up"));
  EXPECT_TRUE(s.engineStart->isPlaying());
  EXPECT_FALSE(s.engineIdle->isPlaying());
  Step(ads, 1.95);
  EXPECT_FALSE(s.engineIdle->isPlaying());
  Step(ads, 0.05);
  EXPECT_TRUE(s.engineIdle->isPlaying());
  Step(ads, 2.95);
  EXPECT_TRUE(s.splash2->ActiveSelf());
  Step(ads, 0.05);
  EXPECT_FALSE(s.splash2->ActiveSelf());
  EXPECT_TRUE(s.splash3->ActiveSelf());
  // Marked before splash 3 runs its 4 s, so the counts below separate no banner requests during
  // the card from two at its end.
  ads.net().Mark();
  Step(ads, 3.95);
  EXPECT_TRUE(s.splash3->ActiveSelf());
  EXPECT_FALSE(s.pofile->ActiveSelf());
  EXPECT_EQ(ads.Requests(AdKind::Banner), 0);
  Step(ads, 0.05);
  EXPECT_FALSE(s.splash3->ActiveSelf());
  EXPECT_FALSE(s.engineIdle->isPlaying());
  EXPECT_TRUE(s.pofile->ActiveSelf());
  EXPECT_EQ(ads.Requests(AdKind::Banner), 2) << "banners 0 and 1";
  // The requests are counted at once, but the banners are given a second to arrive before they are
  // expected on screen.
  Step(ads, 1);
  EXPECT_EQ(ads.net().VisibleBanners().size(), 2u);

  s.c->Start_Splash();
  EXPECT_FALSE(s.pofile->ActiveSelf());
  EXPECT_TRUE(s.loading->ActiveSelf());
  EXPECT_EQ(s.name->text(), "") << "a stored profile does not fill the form";
  Step(ads, 1.45);
  EXPECT_EQ(ads.net().ShowingName(), "none");
  Step(ads, 0.05);
  EXPECT_EQ(ads.net().ShowingName(), "interstitial") << "between the two waits";
  // 84 frames, then 6, complete the second 1.5 s wait. This bracket is wider than the earlier
  // ones, and the load must still be pending at its end.
  Step(ads, 1.4);
  EXPECT_FALSE(w.scenes().HasPendingLoad());
  Step(ads, 0.1);
  EXPECT_TRUE(w.scenes().HasPendingLoad()) << "the menu loads in the background";
  ads.Frames(Scenes::kAsyncFrames + 1);
  EXPECT_EQ(w.scenes().ActiveName(), Scene_List::Menu);
}

// No profile is stored here and Start_Splash is not called: this path reaches the menu without the
// form.
TEST(ProfileSplash, AStraightToLoadingInstanceLoadsTheMenuAfterThreeSeconds) {
  TestWorld w;
  AddMenuScene(*w);
  Profile_Scene s = BuildProfile(*w, false);
  w.Frames(1);
  EXPECT_FALSE(s.splash1->ActiveSelf()) << "no splash on this path";
  w.Frames(174);  // 2.9 s
  EXPECT_FALSE(w->scenes().HasPendingLoad());
  // Counted from the first frame, 174 + 7 = 181 frames, one past the 180 that make up 3 s.
  w.Frames(7);
  EXPECT_TRUE(w->scenes().HasPendingLoad());
  w.Frames(Scenes::kAsyncFrames);
  EXPECT_EQ(w->scenes().ActiveName(), Scene_List::Menu);
  EXPECT_TRUE(Log::HistoryContains("no ad facade")) << "a scene without the boot services says so";
}

TEST(ProfileForm, WithoutAStoredProfileTheFormIsFilledFromWhatIsStored) {
  TestWorld w;
  Store& store = w->store();
  // Avatar and gender are stored, the rest is not: no complete profile, so the form comes up.
  store.SetInt(Stored_Keys::Avatar_Pic, 2);
  store.SetString(Stored_Keys::Gender, "Female");
  // Not a number on purpose: loading copies the stored text into the field as it stands.
  store.SetString(Stored_Keys::Userage, "twelve");
  Profile_Scene s = BuildProfile(*w);
  w.Frames(1);
  // Called while splash 1 is still up, since the choice between form and loading does not need the
  // timeline to have finished.
  s.c->Start_Splash();
  EXPECT_FALSE(s.loading->ActiveSelf());
  EXPECT_EQ(s.c->Character_Index, 2);
  EXPECT_EQ(s.cR->sprite, s.avatars[2]->sprite);
  EXPECT_EQ(s.countryR->sprite, nullptr) << "no stored flag";
  EXPECT_TRUE(s.genders[1]->isOn());
  EXPECT_FALSE(s.genders[0]->isOn());
  EXPECT_EQ(s.age->text(), "twelve");
  EXPECT_EQ(s.ua->text, "twelve");
  EXPECT_EQ(s.name->text(), "");
  EXPECT_TRUE(s.save->ActiveSelf()) << "the save button is shown, valid or not";
  // The name is still empty and no flag was chosen, so showing the save button says nothing about
  // the form being valid.
  EXPECT_FALSE(s.c->ValidateInput());

  // A stored avatar outside the choices is taken as the index, but nothing is shown for it.
  store.SetInt(Stored_Keys::Avatar_Pic, 7);
  // The first load left avatar 2 here. Without clearing it, the check below could not tell an
  // untouched image from one that was set again.
  s.cR->sprite = nullptr;
  s.c->LoadProfile();
  // With three avatars, 7 is no valid slot, so code that reads Character_Index after a load cannot
  // assume that it is in range.
  EXPECT_EQ(s.c->Character_Index, 7);
  EXPECT_EQ(s.cR->sprite, nullptr);
}

TEST(ProfileForm, ANewChoiceMovesTheMarkerAndTheSameChoiceKeepsIt) {
  TestWorld w;
  Profile_Scene s = BuildProfile(*w);
  w.Frames(1);
  s.c->Select_Avatar(1);
  EXPECT_TRUE(s.selected->isPlaying());
  EXPECT_EQ(s.c->Character_Index, 1);
  EXPECT_EQ(s.cR->sprite, s.avatars[1]->sprite);
  EXPECT_TRUE(s.avatarMarkers[1]->ActiveSelf());

  s.c->Select_Avatar(2);
  EXPECT_FALSE(s.avatarMarkers[1]->ActiveSelf());
  EXPECT_TRUE(s.avatarMarkers[2]->ActiveSelf());
  // Guards the order of hiding and showing: turning the new marker on before turning the old one
  // off would leave avatar 2 unmarked here.
  s.c->Select_Avatar(2);
  EXPECT_TRUE(s.avatarMarkers[2]->ActiveSelf()) << "the same avatar twice keeps its marker";

  // One below the range, the first index past the end and one far outside. A refused choice must
  // leave both index and marker at 2.
  for (int outside : {-1, 3, 1000}) {
    s.c->Select_Avatar(outside);
    EXPECT_EQ(s.c->Character_Index, 2) << outside;
    EXPECT_TRUE(s.avatarMarkers[2]->ActiveSelf()) << outside;
  }

  // The flags keep their own marker and index.
  s.c->Select_Country(0);
  EXPECT_EQ(s.c->Country_Index, 0);
  EXPECT_EQ(s.countryR->sprite, s.flags[0]->sprite);
  EXPECT_TRUE(s.flagMarkers[0]->ActiveSelf());
  EXPECT_TRUE(s.avatarMarkers[2]->ActiveSelf());
}

// Saving needs a name, an age (any text), a gender, an avatar and a flag. Anything less still leaves for
// the menu and stores nothing; a complete form is stored and flushed.
TEST(ProfileForm, SavingStoresACompleteFormAndLeavesForTheMenuEitherWay) {
  // The rows that expect no save each spoil a single field, so a failure points at the one check
  // concerned.
  struct Case {
    const char* why;
    std::string name, age;
    int gender;  // -1: none on
    bool avatar, flag;
    bool stored;
  };
  const Case cases[] = {
      {"empty name", "", "30", 0, true, true, false},
      {"empty age", "Ada", "", 0, true, true, false},
      {"no gender", "Ada", "30", -1, true, true, false},
      {"no avatar", "Ada", "30", 0, false, true, false},
      {"no flag", "Ada", "30", 0, true, false, false},
      {"digits", "Ada", "30", 1, true, true, true},
      {"words for an age", "Ada", "thirty-ish", 1, true, true, true},
      {"a sign for an age", "Bo", "-", 0, true, true, true},
  };
  for (const Case& k : cases) {
    // A fresh directory per case keeps one case's stored profile out of the next. Declared before
    // the world, it is also destroyed after it.
    testsupport::TempDir dir("profile-save");
    WorldDef def;
    def.dataDir = dir.Path();
    TestWorld w(def);
    AddMenuScene(*w);
    Profile_Scene s = BuildProfile(*w);
    w.Frames(1);
    s.c->Start_Splash();
    s.name->SetText(k.name);
    s.age->SetText(k.age);
    if (k.gender >= 0) s.genders[static_cast<std::size_t>(k.gender)]->SetIsOn(true);
    // Avatar 2 and flag 1 differ from each other and from 0, so swapped keys or an index that was
    // never set would show in the stored values.
    if (k.avatar) s.c->Select_Avatar(2);
    if (k.flag) s.c->Select_Country(1);

    // The save handler: it plays the button sound and switches from the form to the loading panel
    // whether or not the form was complete.
    s.c->Pic_Avatar_Gender();
    EXPECT_TRUE(s.button->isPlaying()) << k.why;
    EXPECT_TRUE(s.loading->ActiveSelf()) << k.why;
    EXPECT_FALSE(s.pofile->ActiveSelf()) << k.why;
    Store& store = w->store();
    if (!k.stored) {
      for (std::string_view key : kProfileKeys) EXPECT_FALSE(store.HasKey(key)) << k.why << ": " << key;
    } else {
      // Reads what reached the disk instead of the values in memory, which is what proves the
      // flush. The expected types count as well: the age is compared as text, the two indices as
      // integers.
      EXPECT_EQ(store.ReadOnDisk(Stored_Keys::User_Name), StoreValue(k.name)) << k.why;
      EXPECT_EQ(store.ReadOnDisk(Stored_Keys::Userage), StoreValue(k.age)) << k.why;
      EXPECT_EQ(store.ReadOnDisk(Stored_Keys::Gender),
                StoreValue(std::string(k.gender == 0 ? "Male" : "Female")))
          << k.why;
      EXPECT_EQ(store.ReadOnDisk(Stored_Keys::Avatar_Pic), StoreValue(2)) << k.why;
      EXPECT_EQ(store.ReadOnDisk(Stored_Keys::Country_Pic), StoreValue(1)) << k.why;
      EXPECT_TRUE(s.c->IsProfileSaved()) << k.why;
    }
    // Covers both 1.5 s waits and leaves 0.2 s for the background load to finish.
    w.Seconds(3.2);
    EXPECT_EQ(w->scenes().ActiveName(), Scene_List::Menu) << k.why;
  }
}

TEST(ProfileLicence, TheCardShowsTheStoredProfileAndIgnoresAnAvatarItHasNoPictureFor) {
  TestWorld w;
  Profile_Scene s = BuildProfile(*w);
  w.Frames(1);
  const SpritePtr before = s.avatarP->sprite;
  s.c->Procedure();
  EXPECT_EQ(s.driverName->text, "-") << "nothing stored: the card stays as it was";
  EXPECT_EQ(s.avatarP->sprite, before);

  // 0 and 2 are the ends of the three-picture set and 3 is the first index past it; the last two
  // test a negative and a very large value.
  const struct {
    int avatar;
    bool shown;
  } cases[] = {{0, true}, {2, true}, {3, false}, {-1, false}, {1 << 30, false}};
  for (const auto& k : cases) {
    // Reset on every pass: otherwise licence[2] from the second case would still be showing when
    // avatar 3 is expected to change nothing.
    s.avatarP->sprite = before;
    StoreProfile(w->store(), k.avatar);
    s.c->Procedure();
    // The conditional evaluates just the operand it picks, so the cast and lookup are not reached
    // for -1 or the other indices without a picture.
    EXPECT_EQ(s.avatarP->sprite, k.shown ? s.licence[static_cast<std::size_t>(k.avatar)] : before)
        << k.avatar;
    // Name and age are filled in even when the avatar has no picture; a bad index holds back the
    // picture alone.
    EXPECT_EQ(s.driverName->text, "Ada");
    EXPECT_EQ(s.driverAge->text, "36");
  }
}

// The scene as the game builds it: every record field is wired, arrays have the sizes the form needs,
// and each referenced object answers to its field's name.
TEST(ProfileContent, TheBuiltSceneWiresEveryRecordUnderItsFieldNames) {
  TestWorld w;
  content::RegisterGameScenes(w->scenes());
  w->LoadImmediately(Scene_List::Profile_Index);
  auto controllers = w->FindComponents<Bus_Offline_Profile>(true);
  // Has to be an ASSERT, because front() on an empty result would be undefined.
  ASSERT_EQ(controllers.size(), 1u);
  const Bus_Offline_Profile& c = *controllers.front();
  EXPECT_EQ(c.Stage.TryGet(), &c);
  EXPECT_TRUE(c.Scene_S.Main_Menu);
  EXPECT_FALSE(c.Scene_S.Real_Main_Menu);
  // Stops the test before the records are dereferenced below.
  ASSERT_TRUE(c.L_Ui && c.L_B_UI && c.P_B_Ui);
  // A failed ASSERT in here returns from the lambda, not from the test, so the remaining fields
  // are still checked.
  const auto named = [&](const GameObject* o, const char* name) {
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(w->FindUnique(name), o) << name;
  };
  const Loading_UI& l = *c.L_Ui;
  // The first entry fixes the pair type for the rest. TryGet passes on a plain pointer, so an
  // unset field is reported by name in the check above.
  for (auto [o, name] : {std::pair{l.Pofile.TryGet(), "Pofile"},
                         {l.Loading.TryGet(), "Loading"},
                         {l.Splash_1.TryGet(), "Splash_1"},
                         {l.Splash_2.TryGet(), "Splash_2"},
                         {l.Splash_3.TryGet(), "Splash_3"},
                         {c.L_B_UI->Save_B.TryGet(), "Save_B"}})
    named(o, name);
  named(&l.Engine_S->Object(), "Engine_S");
  const Profile_Bus_UI& f = *c.P_B_Ui;
  named(&f.User_Name->Object(), "User_Name");
  named(&f.User_Age->Object(), "User_Age");
  named(&f.Gender->Object(), "Gender");
  named(&f.C_R->Object(), "C_R");
  named(&f.Country_R->Object(), "Country_R");
  named(&c.L_B_UI->Driver_Name->Object(), "Driver_Name");
  named(&c.L_B_UI->Avatar_P->Object(), "Avatar_P");
  EXPECT_EQ(&f.UN->Object(), &f.User_Name->Object()) << "the name field's own label echoes it";
  // Lower bounds, so the scene may gain avatars or flags, but the next check makes the licence
  // pictures grow along with the avatars.
  EXPECT_GE(f.Avatar_Image.size(), 6u);
  EXPECT_GE(f.Country_Image.size(), 12u);
  EXPECT_EQ(f.A_Pic_Set.size(), f.Avatar_Image.size()) << "a licence picture for every avatar";
  for (std::size_t i = 0; i < f.Country_Image.size(); ++i) {
    // The position in the array must match the number in the name: entry 3 has to be the object
    // called Country_Image[3].
    const std::string name = "Country_Image[" + std::to_string(i) + "]";
    named(&f.Country_Image.at(static_cast<long long>(i)).Object(), name.c_str());
    EXPECT_NE(f.Country_Image.at(static_cast<long long>(i)).Object().Child(0), nullptr) << "a marker";
  }
  std::vector<std::string> genders;
  for (const Toggle* t : f.Gender->Toggles()) genders.push_back(t->Object().Name());
  // Compares order as well as names. The saving test expects these object names in the store, so
  // renaming a toggle also changes what is saved.
  EXPECT_EQ(genders, (std::vector<std::string>{"Male", "Female", "Other"}));
  // The sounds are looked up by name alone; their audio record is not compared here.
  for (const char* sound : {"Button_Sound", "Music", "Selected_Sound", "Engine_Start", "Engine_Idle"})
    EXPECT_NE(w->FindUnique(sound), nullptr) << sound;
  EXPECT_NE(w->FindUnique("Stage"), nullptr) << "the controller answers to its Stage field";
}
