#include "level/Level_Back.h"

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace level_back {

void Bind(const engine::Component& controller, engine::ui::Button& resume, engine::ui::Button& pause) {
  using ButtonRef = engine::Ref<engine::ui::Button>;
  engine::Input::Of(controller.GetWorld())
      .BindAction(engine::Input::kBack, controller, [resume = ButtonRef(resume), pause = ButtonRef(pause)] {
        for (const ButtonRef& button : {resume, pause}) {
          engine::ui::Button* b = button.TryGet();
          if (!b || !b->IsInteractable()) continue;
          b->Click();
          return true;
        }
        return false;
      });
  // Turning away pauses through the same button; a level already paused (its resume button taking
  // taps) stays as it is.
  engine::Input::Of(controller.GetWorld())
      .BindAction(engine::Input::kPause, controller, [resume = ButtonRef(resume), pause = ButtonRef(pause)] {
        const engine::ui::Button* r = resume.TryGet();
        if (r && r->IsInteractable()) return true;
        engine::ui::Button* p = pause.TryGet();
        return p && p->Click();
      });
}

}  // namespace level_back
