// The platform reaching into the game: must not compile.
#include "route/Bus_Offline_Player.h"
