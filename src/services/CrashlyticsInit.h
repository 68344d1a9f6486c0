#pragma once
// The crash-reporting start-up: on its first frame it has the SDK check its dependencies; when they
// are available it switches on reporting of uncaught exceptions as fatal crashes, otherwise it writes
// the SDK's status to the error log and crash reporting stays as it was.

#include "engine/Component.h"

class CrashlyticsInit : public engine::Component {
 public:
  void Start() override;
};
