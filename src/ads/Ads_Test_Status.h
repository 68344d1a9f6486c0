#pragma once
// The ad test scene's read-out, for a tester at the window: what each slot of the AdMob manager holds
// (empty, loaded, ready to show), which banners are up, and the newest log lines, where the facade's
// statuses and "REWARDED" appear. Refreshed a few times a second of real time, paused game or not.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/ui/Text.h"

class Ads_Test_Status : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> Slots;
  engine::Ref<engine::ui::Text> Log_Tail;
  double Refresh_Time = 0.25;  // seconds of real time
  int Log_Lines = 12;

  void OnEnable() override;

  // The read-out as it stands now (what the labels show).
  std::string Describe_Slots() const;
  std::string Describe_Log() const;

 private:
  engine::Task Refresh();
};
