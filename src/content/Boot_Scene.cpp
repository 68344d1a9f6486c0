// Scene index 0: the service objects that live for the whole process, and the loader that moves on.
#include "ads/BuildAdServices.h"
#include "content/Alert_Popup.h"
#include "content/Scene_Kit.h"
#include "content/Scene_Registry.h"
#include "engine/World.h"
#include "services/BuildServices.h"
#include "state/PluginManager.h"
#include "state/SceneLoad.h"
#include "state/Sound_Volumes.h"

namespace content {

void BuildBootScene(engine::World& world) {
  // Every service object sits under this kept root, so it survives every later load.
  engine::GameObject& services = world.CreateObject("Services");
  services.AddComponent<PluginManager>();
  // The player's music and sound volumes hold from the first sound of the process.
  services.AddComponent<Stored_Sound_Volumes>();
  BuildAdServices(world, services);
  BuildServices(world, services);
  Scene_Kit kit(world);
  Build_Alert_Popup(kit, services);

  engine::GameObject& loader = world.CreateObject("Scene_Loader");
  loader.AddComponent<SceneLoad>();
}

}  // namespace content
