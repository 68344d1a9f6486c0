/*
 * Marks its object as kept in Start, not at creation.
 */
#include "state/DontDestroyOnLoad.h"

#include "engine/GameObject.h"

void DontDestroyOnLoad::Start() {
  Object().SetKeptAcrossLoads();
}
