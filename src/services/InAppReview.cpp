#include "services/InAppReview.h"

#include "engine/World.h"

engine::Ref<InAppReview> InAppReview::Instance;

void InAppReview::Awake() {
  if (Instance.IsSet() && Instance.TryGet() != this) {
    GetWorld().Destroy(Object());  // one prompt per process: the newcomer goes with its object
    return;
  }
  Instance.Set(this);
}
