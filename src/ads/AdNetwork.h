#pragma once
// The ad networks that the facade's priority list can name.

#include <cstdint>

enum class AdNetwork : std::int32_t {
  AdMob = 0,
};
