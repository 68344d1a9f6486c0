#pragma once
// The numbers of a level run, one table per mode: waits, ad points, unlock key, ambient light and the
// settings the run gives the bus, its camera and the device tiers. Where both modes agree the field
// keeps its default; each mode's table names only what is its own. Every wait is in seconds of game
// time. A controller names its table as `kValues`.

#include <array>
#include <string_view>

#include "state/Stored_Keys.h"

// The ad a step of the run asks the facade for.
enum class Level_Ad { None, Banners, Interstitial };

struct Level_Values {
  // ---- where the modes part
  std::array<int, 2> bannerOrder;  // Ads_T shows these two banners in this order
  Level_Ad pauseAd;                // after the pause overlay is up
  Level_Ad resumeAd;               // before the pause overlay goes
  bool restartBehindLoading;       // the restart shows the loading cover first
  Level_Ad restartAd;
  double restartWait;
  double instructionWait;      // how long the opening's instructions stay up
  Level_Ad skipAd;             // when the skip's loading cover lifts
  double middleWait;           // the middle cut-scene at the first stop
  std::string_view unlockKey;  // followed by the level index
  float dayAmbient;            // grey of the ambient colour in the day looks
  float nightAmbient;          // and at night

  // ---- the same in both modes
  double openingWait = 2;           // from level start to the instructions
  double skipPressWait = 1.01;      // from the skip button to the skip
  double skipLoadingWait = 2;       // the skip's loading cover
  double engineWait = 1;            // from engine start to the driving controls
  double enRouteWait = 15;          // each City en-route cut-scene
  double closingWait = 20;          // the closing cut-scene at the end stop
  double fanfareWait = 2;           // the fanfare before the completion panel
  double homeWait = 4;              // behind the loading cover before the profile scene
  double nextLevelWait = 4;         // behind the loading cover before the next level
  int lastLevel = 4;                // the next-level button leaves the mode after this one
  int doubleCoins = 1200;           // the completion panel's double-coins button
  float holdDrag = 100;             // the bus braked to a stop (pause)
  float cutSceneDrag = 0.05f;       // after each cut-scene
  float resumeDrag = 0.15f;         // after the pause overlay
  float engineSoundVolume = 0.85f;  // once the engine runs (0 until then)
  float cameraDistance = 22.5f;     // the third-person camera behind the bus
  float cameraHeight = 5.5f;
  int richMemoryMb = 4096;      // more than this: people and traffic covers on
  int detailedMemoryMb = 3072;  // more than this: far clip, minimap (and off-road vegetation)
  float detailedFarClip = 200;
  float plainFarClip = 130;

  // ---- Off-road only
  float gasTorque = 680;      // the bus's maximum engine torque while the gas pedal is held
  float idleTorque = 440;     // and once it is let go
  float guardRoomDip = 0.2f;  // how far a guard room lowers the bus's wheel post
};

inline constexpr Level_Values kCity_Values{
    .bannerOrder = {0, 1},
    .pauseAd = Level_Ad::None,
    .resumeAd = Level_Ad::Banners,
    .restartBehindLoading = false,
    .restartAd = Level_Ad::Banners,
    .restartWait = 0.5,
    .instructionWait = 25,
    .skipAd = Level_Ad::Banners,
    .middleWait = 23,
    .unlockKey = Stored_Keys::UnlockLevel_City,
    .dayAmbient = 1.0f,
    .nightAmbient = 0.4f,
};

inline constexpr Level_Values kOffroad_Values{
    .bannerOrder = {1, 0},
    .pauseAd = Level_Ad::Interstitial,
    .resumeAd = Level_Ad::None,
    .restartBehindLoading = true,
    .restartAd = Level_Ad::Interstitial,
    .restartWait = 4,
    .instructionWait = 23,
    .skipAd = Level_Ad::None,
    .middleWait = 22,
    .unlockKey = Stored_Keys::UnlockLevel_Offroad,
    .dayAmbient = 0.9f,
    .nightAmbient = 0.3f,
};
