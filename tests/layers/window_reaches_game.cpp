// The window reaching into the game: must not compile.
#include "menu/Bus_Offline_Main_Menu.h"
