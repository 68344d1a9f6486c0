#pragma once
// The dashboard's speed readout: each frame its label shows the speed of the bus being driven in whole
// kilometres per hour ("42 km/h"), backing up included (the speed is shown without its sign). With no bus
// driven it shows "0 km/h".

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

namespace platform {

class Speedometer : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> readout;

  // The speed the label shows now, km/h, rounded.
  int ShownKmh() const { return shown_; }

  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace platform
