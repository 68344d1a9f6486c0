// The game reaching into the scene content: must not compile.
#include "content/Scene_Registry.h"
