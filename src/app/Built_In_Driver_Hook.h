#pragma once
// The `autodrive` command's driver: the built-in driver on the active bus.

#include "app/AutoPlay.h"

namespace app {

AutoDriver MakeRouteAutoDriver();

}  // namespace app
