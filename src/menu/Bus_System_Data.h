#pragma once
// The menu scene's references, in the ten groups the menu controller reads (its BSDC field). Each group
// is a plain record filled by the scene; arrays are indexed by level or by bus.

#include <cstdint>
#include <string>
#include <vector>

#include "ads/Internet_C.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// Start-up and the panels every step shares.
struct Extra_Special {
  engine::Ref<engine::GameObject> BTimeLine;    // the intro cut-scene over the garage
  engine::Ref<engine::ui::Image> Black_Screen;  // full-screen dimmer, switched by its enabled flag
  engine::Ref<engine::GameObject> BU;           // shown when the main menu first opens
  engine::Ref<engine::GameObject> Skip_M;       // the intro's skip button
  engine::Ref<engine::GameObject> Overall_Panel_Loading;
  engine::Ref<engine::GameObject> Reward_Panel;  // the daily reward
  engine::Ref<engine::ui::Text> Coins;
  engine::Ref<engine::GameObject> Camera_Setup;           // the camera rig, with the garage orbit component
  engine::Ref<engine::GameObject> Camera_Setup_Position;  // the rig's home pose
};

struct Bus_Profile {
  engine::Ref<engine::GameObject> Profile_Panel;
  std::vector<engine::ui::SpritePtr> Avatar_Pic;  // by stored avatar index
  engine::Ref<engine::ui::Text> User_Name;
  engine::Ref<engine::ui::Text> User_Age;
  engine::Ref<engine::ui::Image> User_Image;
};

// Main_Panel holds the menu panels; Main_Menu_Panel is the main menu itself. The other five are the
// link, settings and exit buttons, held for the scene.
struct Bus_Main {
  engine::Ref<engine::GameObject> Main_Menu_Panel;
  engine::Ref<engine::GameObject> Main_Panel;
  engine::Ref<engine::GameObject> PrivacyPolicy;
  engine::Ref<engine::GameObject> More_Game;
  engine::Ref<engine::GameObject> Terms_Of_Service;
  engine::Ref<engine::GameObject> Setting;
  engine::Ref<engine::GameObject> Exit;
};

// The three control markers show the last choice; the sliders and Save act through their bindings.
struct Bus_Setting {
  engine::Ref<engine::GameObject> Setting_Panel;
  engine::Ref<engine::ui::Slider> Music_Volume_Slider;
  engine::Ref<engine::ui::Slider> Sound_Volume_Slider;
  engine::Ref<engine::GameObject> Steering_Wheel;
  engine::Ref<engine::GameObject> Arrow;
  engine::Ref<engine::GameObject> Tilt;
  engine::Ref<engine::GameObject> Save;
};

struct Bus_Exit {
  engine::Ref<engine::GameObject> Exit_Panel;
  engine::Ref<engine::ui::Button> Exit_Yes;
  engine::Ref<engine::ui::Button> Exit_No;
};

struct Bus_Garage {
  engine::RefArray<engine::GameObject> Bus_Lights{"Bus_Lights"};  // one per bus
  engine::Ref<engine::GameObject> Garage_Panel;
  engine::Ref<engine::GameObject> Garage;  // the 3D set
  engine::Ref<engine::ui::Text> Garage_Coin_Text;
  engine::RefArray<engine::GameObject> Buses_Stage{"Buses_Stage"};  // the number of buses
  engine::Ref<engine::GameObject> Left_B;
  engine::Ref<engine::GameObject> Right_B;
  engine::Ref<engine::GameObject> Selected_B;
  engine::Ref<engine::GameObject> Buy_B;
  engine::Ref<engine::GameObject> Ad_B;
  std::vector<std::int32_t> Buses_Prices;  // coins, by bus
  std::string Arrive_Parameter = "Arrive";
  std::string Depart_Parameter = "Depart";
  engine::RefArray<engine::Animator> BusAnimators{"BusAnimators"};
  engine::Ref<engine::GameObject> Sucessful_Panel;
  engine::Ref<engine::GameObject> Unsucessful_Panel;
};

struct Bus_Mode {
  engine::Ref<engine::GameObject> Main_Mode;
  engine::Ref<engine::GameObject> Mode_Panel;
  engine::Ref<engine::ui::Image> Mode_Play;  // the three pictures are held for the scene
  engine::Ref<engine::ui::Image> Mode_Comming_Soon;
  engine::Ref<engine::ui::Image> Mode_Ad;
};

// Each level button has three children: 0 open and not yet completed, 1 its lock, 2 completed.
struct Bus_Levels {
  engine::Ref<engine::GameObject> City_Panel;
  engine::RefArray<engine::GameObject> UnLockbtn_City{"UnLockbtn_City"};  // by City level
  engine::Ref<engine::GameObject> Offroad_Panel;
  engine::RefArray<engine::GameObject> UnLockbtn_Offroad{"UnLockbtn_Offroad"};  // by Off-road level
};

struct Offline_Bus_Audio_System {
  engine::Ref<engine::AudioSource> Main_Menu_Overall_Music;
  engine::Ref<engine::AudioSource> Button_Sound;  // every button handler plays it first
  engine::Ref<engine::AudioSource> Brake_Audio;   // a bus pulling up on the garage stage
};

struct Bus_System_Data {
  Internet_C IC;
  Extra_Special Extra_Special_Things;
  Bus_Profile Bus_Main_Profile;
  Bus_Main Bus_Main_Menu;
  Bus_Setting Bus_Main_Setting;
  Bus_Exit Bus_Main_Exit;
  Bus_Garage Bus_Main_Garage;
  Bus_Mode Bus_Main_Mode;
  Bus_Levels Bus_Main_Levels;
  Offline_Bus_Audio_System Bus_Main_Audio_Flow;
};
