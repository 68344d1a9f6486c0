/*
 * Runs one endless sequence per activation that switches three lamp objects on and off. The
 * sequence first reads which lamp is lit and plays out that colour and those after it up to red,
 * then loops. OnEnable keeps the sequence's id so that OnDisable can stop it.
 */
#include "world/Traffic_Light_Control.h"

Traffic_Light_Control::Traffic_Light_Control() {
  Red.Named("Red");
  Yellow.Named("Yellow");
  Green.Named("Green");
}

void Traffic_Light_Control::OnEnable() {
  cycle_ = StartSequence(TrafficLightSequence());
}

void Traffic_Light_Control::OnDisable() {
  // The lamps stay as they are; the next activation picks up the colour left showing.
  StopSequence(cycle_);
  cycle_ = engine::kNoSequence;
}

void Traffic_Light_Control::SetActiveState(engine::GameObject* obj, bool state) {
  if (obj) obj->SetActive(state);
}

void Traffic_Light_Control::Show(bool red, bool yellow, bool green) {
  SetActiveState(Red.TryGet(), red);
  SetActiveState(Yellow.TryGet(), yellow);
  SetActiveState(Green.TryGet(), green);
}

engine::Task Traffic_Light_Control::TrafficLightSequence() {
  // The start phase finishes the colour showing now.
  if (Red->ActiveSelf()) {
    co_await engine::WaitGame(redDuration);
    SetActiveState(Red.TryGet(), false);
    SetActiveState(Yellow.TryGet(), true);
    co_await engine::WaitGame(yellowDuration);
    SetActiveState(Yellow.TryGet(), false);
    SetActiveState(Green.TryGet(), true);
    co_await engine::WaitGame(greenDuration);
  } else if (Yellow->ActiveSelf()) {
    co_await engine::WaitGame(yellowDuration);
    SetActiveState(Yellow.TryGet(), false);
    SetActiveState(Green.TryGet(), true);
    co_await engine::WaitGame(greenDuration);
  } else if (Green->ActiveSelf()) {
    co_await engine::WaitGame(greenDuration);
    SetActiveState(Green.TryGet(), false);
    SetActiveState(Red.TryGet(), true);
  } else {
    // No wait here: the loop below shows red again at once and holds it for redDuration.
    SetActiveState(Red.TryGet(), true);
  }
  for (;;) {
    // A start phase that ended on green left that lamp on; switching all three together puts it
    // out as red comes on.
    Show(true, false, false);
    co_await engine::WaitGame(redDuration);
    Show(false, true, false);
    co_await engine::WaitGame(yellowDuration);
    Show(false, false, true);
    co_await engine::WaitGame(greenDuration);
  }
}
