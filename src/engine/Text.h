#pragma once
// Small helpers for the text the game reads from outside (settings, dates, command values).

#include <string_view>

namespace engine {

// The text without the white space (space, tab, line ends, form feed, vertical tab) at either end.
std::string_view Trim(std::string_view text);

}  // namespace engine
