#pragma once
// A test component for crash reporting: it throws a test exception on its first frame and then every
// 61st frame (60 quiet frames between two throws), so each throw shows up as a crash report while the
// game goes on.

#include <cstdint>

#include "engine/Component.h"

class CrashlyticsTester : public engine::Component {
 public:
  std::int32_t updatesBeforeException = 0;

  void Start() override;
  void Update() override;
};
