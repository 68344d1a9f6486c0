/*
 * Requests the profile scene from Start, so Awake calls come first.
 */
#include "state/SceneLoad.h"

#include "engine/World.h"
#include "state/Scene_List.h"

void SceneLoad::Start() {
  GetWorld().scenes().LoadScene(Scene_List::Profile_Index);
}
