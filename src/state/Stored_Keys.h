#pragma once
// The keys of the persistent store that hold the player's progress. Every value outside the process
// lives under one of these; absent keys read as 0 or empty text.

#include <string>
#include <string_view>

namespace Stored_Keys {

inline constexpr std::string_view Bus_Coins = "Bus_Coins";
inline constexpr std::string_view UnlockLevel_City = "UnlockLevel_City";        // + level index
inline constexpr std::string_view UnlockLevel_Offroad = "UnlockLevel_Offroad";  // + level index
inline constexpr std::string_view Vehicle_No = "Vehicle_No";  // selection; + bus index: ownership
inline constexpr std::string_view Vehicle = "Vehicle";        // + "0": set on every garage set-up
inline constexpr std::string_view Selected_Vehicle_No = "Selected_Vehicle_No";
inline constexpr std::string_view MyControl = "MyControl";
inline constexpr std::string_view User_Name = "User_Name";
inline constexpr std::string_view Userage = "Userage";
inline constexpr std::string_view Gender = "Gender";
inline constexpr std::string_view Avatar_Pic = "Avatar_Pic";
inline constexpr std::string_view Country_Pic = "Country_Pic";
inline constexpr std::string_view CurrentDay = "CurrentDay";
inline constexpr std::string_view DailyRewardLastClaim = "DailyRewardLastClaim";
inline constexpr std::string_view Once = "Once";
// Our own additions: the music and sound volumes of the menu's sliders, in percent (0-100; absent: 100).
inline constexpr std::string_view Music_Volume = "Music_Volume";
inline constexpr std::string_view Sound_Volume = "Sound_Volume";

// A numbered key: the prefix followed directly by the index in decimal digits (no sign, no leading
// zeros, no separator). "Vehicle_No" and "Vehicle_No0" are different keys.
inline std::string Numbered(std::string_view prefix, int index) {
  return std::string(prefix) + std::to_string(index);
}

}  // namespace Stored_Keys
