#pragma once
// Keeps the fog in step with the sky: the weather looks change only the sky material, so without this a
// night sky would sit over a bright daytime haze. Each look's fog is set by the level world; a sky this
// does not know leaves the fog as it is.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace content {

class Sky_Fog : public engine::Component {
 public:
  struct Look {
    std::string sky;  // the sky material's name
    engine::Color color;
    float density = 0;
  };
  std::vector<Look> looks;

  void LateUpdate() override;

 private:
  std::string shown_;
};

}  // namespace content
