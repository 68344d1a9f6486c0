// The engine reaching into the game: must not compile.
#include "level/Offroad_Gameplay.h"
