// The scene content reaching into the app: must not compile.
#include "app/Runner.h"
