#pragma once
// Types the text of the label on its object again each time the object is shown: the label is
// emptied, the typing sound starts, and the text comes back one 16-bit text unit at a time, letterPause
// seconds of scaled game time apart, whatever the frame rate. The text is taken from the label at that
// moment, so a label hidden half-way types only what it had shown when it comes back.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

class Bus_Textwriter : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> Wriiten_Para;  // plays the typing sound
  float letterPause = 0.02f;
  std::string word;  // the whole text to type
  engine::AudioClipPtr Para_Write;

  void OnEnable() override;
  engine::Task TypeText();
};
