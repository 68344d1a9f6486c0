#pragma once
// Keeps the fog in step with the sky: code that swaps the sky material leaves the fog alone, so without
// this a night sky would sit over a bright daytime haze. Each known sky brings its own fog (`looks`,
// filled by the scene); a sky this does not know leaves the fog as it is.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Sky_Fog : public Component {
 public:
  struct Look {
    std::string sky;  // the sky material's name
    Color color;
    float density = 0;
  };
  std::vector<Look> looks;

  void LateUpdate() override;

 private:
  std::string shown_;
};

}  // namespace engine
