/*
 * Builds the boot scene's service objects in code: one separate root for FireBaseInitializer, then
 * two holders under keptRoot, one for analytics and crash reporting and one for the store parts.
 * The review object hangs below the store holder. BuildReviewDialog creates its widgets and clips
 * and stores them in the component's ui and audioManager groups, using Ui for placed objects and
 * Sprite for their images.
 */
#include "services/BuildServices.h"

#include <fmt/format.h>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/AttPermissionRequest.h"
#include "services/CrashlyticsInit.h"
#include "services/FireBaseInitializer.h"
#include "services/FirebaseAnalyticsHandler.h"
#include "services/GameAnalyticsInitializer.h"
#include "services/InAppReview.h"
#include "services/InAppUpdate.h"

namespace {

using engine::GameObject;

// Under the ad UI's canvas order: a review dialog would never cover an ad.
constexpr int kServicesCanvasOrder = 900;
// The row offsets in BuildReviewDialog are worked out for five stars; another count would sit off
// centre.
constexpr int kStars = 5;

// The offset counts from the anchor: the title at anchor y 0 uses +50 and the buttons at anchor y
// 1 use -52, both pointing into the dialog.
GameObject& Ui(engine::World& world, std::string_view name, GameObject& parent, engine::Vec2 anchor,
               engine::Vec2 offset, engine::Vec2 size) {
  GameObject& o = world.CreateObject(name, &parent);
  o.AddComponent<engine::ui::RectTransform>(anchor, offset, size);
  return o;
}

engine::ui::SpritePtr Sprite(std::string name, std::string art, engine::Color color = {1, 1, 1, 1}) {
  return engine::ui::Sprite::Make(std::move(name), std::move(art), color);
}

// The review dialog the store prompt would show: five stars, submit and later. It stays hidden.
void BuildReviewDialog(engine::World& world, GameObject& reviewObject, InAppReview& review) {
  GameObject& canvas = world.CreateObject("InAppReview_Canvas", &reviewObject);
  canvas.AddComponent<engine::ui::Canvas>(kServicesCanvasOrder);
  GameObject& dialog = Ui(world, "reviewDialog", canvas, {0.5f, 0.5f}, {0, 0}, {520, 320});
  dialog.AddComponent<engine::ui::Image>(
      Sprite("reviewDialog", "rounded_panel", {0.1f, 0.12f, 0.16f, 0.95f}));
  // Only the dialog is switched off, not the canvas or the review object above it.
  dialog.SetActive(false);
  // A reference, not a copy, so the calls below fill the component's own fields.
  InAppReview::ReviewDialogUI& ui = review.ui;
  ui.reviewDialog.Set(&dialog);
  auto& title = Ui(world, "Title", dialog, {0.5f, 0}, {0, 50}, {460, 44})
                    .AddComponent<engine::ui::Text>("Enjoying the ride?", 28);
  title.alignment = engine::ui::TextAnchor::MiddleCenter;
  title.color = {1, 1, 1, 1};
  ui.Title.Set(&title);
  // The x offsets run in steps of 80: star 0 at -160, star 2 at 0, star 4 at 160, which leaves 16
  // between stars 64 wide.
  for (int i = 0; i < kStars; ++i) {
    GameObject& star = Ui(world, fmt::format("stars[{}]", i), dialog, {0.5f, 0},
                          {-160.0f + 80.0f * static_cast<float>(i), 140}, {64, 64});
    star.AddComponent<engine::ui::Image>(Sprite(star.Name(), "star", {1, 0.8f, 0.25f, 1}));
    // Added in the order of creation, so the index in ui.stars matches the number in the object's
    // name.
    ui.stars.push_back(star);
  }
  auto button = [&](const char* name, const char* caption, float x) -> engine::ui::Button& {
    GameObject& o = Ui(world, name, dialog, {0.5f, 1}, {x, -52}, {200, 56});
    o.AddComponent<engine::ui::Image>(Sprite(name, "rounded_panel", {0.22f, 0.4f, 0.7f, 1}));
    // At 190 by 50 the centred label keeps inside the 200 by 56 button, with 5 to spare at the
    // sides and 3 above and below.
    auto& label = Ui(world, std::string(name) + "_Label", o, {0.5f, 0.5f}, {0, 0}, {190, 50})
                      .AddComponent<engine::ui::Text>(caption, 20);
    label.alignment = engine::ui::TextAnchor::MiddleCenter;
    label.color = {1, 1, 1, 1};
    return o.AddComponent<engine::ui::Button>();
  };
  // With a width of 200, offsets of 110 and -110 leave a gap of 20 between the two buttons.
  ui.submitButton.Set(&button("submitButton", "SUBMIT", 110));
  ui.laterButton.Set(&button("laterButton", "LATER", -110));

  InAppReview::AudioManager& audio = review.audioManager;
  // The source sits on the review object rather than the dialog, so switching the dialog off does
  // not switch off the object that carries it.
  audio.audioSource.Set(&reviewObject.AddComponent<engine::AudioSource>());
  audio.sadClip = engine::AudioClip::Make("sadClip", "error", 0.6);
  audio.happyClip = engine::AudioClip::Make("happyClip", "coin", 0.6);
  audio.clickClip = engine::AudioClip::Make("clickClip", "click", 0.1);
  audio.openDialogClip = engine::AudioClip::Make("openDialogClip", "whoosh", 0.5);
}

}  // namespace

void BuildServices(engine::World& world, GameObject& keptRoot) {
  // A root of its own: the initializer keeps its object across loads itself.
  world.CreateObject("FireBaseInitializer").AddComponent<FireBaseInitializer>();

  GameObject& firebase = world.CreateObject("Firebase", &keptRoot);
  firebase.AddComponent<FirebaseAnalyticsHandler>();
  firebase.AddComponent<CrashlyticsInit>();
  firebase.AddComponent<GameAnalyticsInitializer>();

  GameObject& store = world.CreateObject("Store_Services", &keptRoot);
  store.AddComponent<InAppUpdate>();
  store.AddComponent<AttPermissionRequest>();
  GameObject& reviewObject = world.CreateObject("InAppReview", &store);
  // The component is added within the argument, so it exists before BuildReviewDialog fills its
  // fields.
  BuildReviewDialog(world, reviewObject, reviewObject.AddComponent<InAppReview>());
}
