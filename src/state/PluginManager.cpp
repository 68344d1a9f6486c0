/*
 * Marks its object as kept during Awake, ahead of Start.
 */
#include "state/PluginManager.h"

#include "engine/GameObject.h"

void PluginManager::Awake() {
  Object().SetKeptAcrossLoads();
}
