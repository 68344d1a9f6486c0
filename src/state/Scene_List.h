#pragma once
// The game's ordered scene list. Index 0 and 1 are reached by index; the others by name.

#include <string_view>

namespace engine {
class Scenes;
}

namespace Scene_List {

inline constexpr int Boot_Index = 0;
inline constexpr int Profile_Index = 1;
inline constexpr std::string_view Boot = "Boot";
// Scene index 1: the splash and profile scene, run by Bus_Offline_Profile.
inline constexpr std::string_view Profile = "Bus_Offline_Profile";
inline constexpr std::string_view Menu = "Bus_Offline_Menu";
inline constexpr std::string_view City = "Bus_GamePlay_City";
inline constexpr std::string_view Offroad = "Bus_Game_Offroad";
inline constexpr std::string_view Test_Track = "Test_Track";
// The ad test scene, reached by name only.
inline constexpr std::string_view Ads_Test = "Ads_Test";

}  // namespace Scene_List
