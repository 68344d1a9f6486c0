// The window reaching into the app: must not compile.
#include "app/Runner.h"
