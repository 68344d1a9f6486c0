#include "content/Scene_Registry.h"

#include <string>

#include "engine/Scenes.h"
#include "state/Scene_List.h"

namespace content {

void RegisterGameScenes(engine::Scenes& scenes) {
  // Index 0 and 1 are reached by index, so their place in this list is fixed.
  scenes.Add({std::string(Scene_List::Boot), BuildBootScene});
  scenes.Add({std::string(Scene_List::Profile), BuildProfileScene});
  scenes.Add({std::string(Scene_List::Menu), BuildMenuScene});
  scenes.Add({std::string(Scene_List::City), BuildCityLevelScene});
  scenes.Add({std::string(Scene_List::Offroad), BuildOffroadLevelScene});
  // Test scenes go after the game's own, reached by name only.
  scenes.Add({"Render_Test", BuildRenderTestScene});
  scenes.Add({"Test_Track", BuildTestTrackScene});
  scenes.Add({std::string(Scene_List::Ads_Test), BuildAdsTestScene});
}

}  // namespace content
