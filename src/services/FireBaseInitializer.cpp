/*
 * Makes the first component to wake the shared Instance.
 */
#include "services/FireBaseInitializer.h"

#include "engine/GameObject.h"

engine::Ref<FireBaseInitializer> FireBaseInitializer::Instance;

void FireBaseInitializer::Awake() {
  if (Instance.IsSet()) return;
  Instance.Set(this);
  // Only a root object is marked as kept; under a parent this is left out.
  if (!Object().Parent()) Object().SetKeptAcrossLoads();
}

void FireBaseInitializer::InitializeFirebase() {
  _firebaseInitialized = true;
}

void FireBaseInitializer::OnFireBase() {}
