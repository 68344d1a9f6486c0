#pragma once
// The analytics SDK's start-up holder. The first one becomes Instance and, as a root object, keeps its
// object across scene loads; a later one stays where it is but does not become Instance. Nothing calls
// its two operations: this game logs no analytics event.

#include "engine/Component.h"
#include "engine/Ref.h"

class FireBaseInitializer : public engine::Component {
 public:
  // --- Fields, in the order the class declares them ------------------------------------------------
  static engine::Ref<FireBaseInitializer> Instance;
  bool _firebaseInitialized = false;

  void Awake() override;

  void InitializeFirebase();
  void OnFireBase();
};
