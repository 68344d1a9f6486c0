#pragma once
// The store's in-app review prompt: a placeholder that holds the review dialog's scene references and
// its sounds. One per process: a second one's object is destroyed. Nothing reads the references, and
// no review is ever asked for.

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class InAppReview : public engine::Component {
 public:
  // The review dialog's objects.
  struct ReviewDialogUI {
    engine::Ref<engine::GameObject> reviewDialog;
    engine::Ref<engine::ui::Button> submitButton;
    engine::Ref<engine::ui::Button> laterButton;
    engine::Ref<engine::ui::Text> Title;
    engine::RefArray<engine::GameObject> stars{"stars"};
    std::int32_t SelectedStars = 0;
  };
  // The dialog's sounds.
  struct AudioManager {
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr sadClip;
    engine::AudioClipPtr happyClip;
    engine::AudioClipPtr clickClip;
    engine::AudioClipPtr openDialogClip;
  };

  // --- Fields, in the order the class declares them ------------------------------------------------
  static engine::Ref<InAppReview> Instance;
  ReviewDialogUI ui;
  AudioManager audioManager;

  void Awake() override;
};
