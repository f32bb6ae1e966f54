#pragma once
// The current range box (Panel6): Lock Range (Button9) holds the range the analyser is on or
// returns it to automatic ranging; Range Up (Button6) and Range Down (Button7) step one range
// from the reported one and lock there. The range in use comes back in every status frame.
// The steps stop at the ends of the fifteen ranges: "0" (400 A) and "E" (24 mA). Under the
// flicker standard locking is not offered, but a range locked by a step (or before) can
// always be unlocked: the lock button is enabled exactly while the range is locked.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "link/SerialLink.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"
#include "testctl/ReadingsRequest.h"

#include <cstdint>

class QComboBox;
class QPushButton;

namespace testctl {

struct RangeControlControls {
  QPushButton* Button6;  // Range Up
  QPushButton* Button7;  // Range Down
  QPushButton* Button9;  // Lock Range / Auto Range / Unlock Range
  QComboBox* ComboBox1;  // the standard; none: harmonics
};

class RangeControl {
public:
  static constexpr int kStepTicks = 18;
  static constexpr std::uint8_t kHighestRange = 0x0;
  static constexpr std::uint8_t kLowestRange = 0xE;

  struct Parts {
    ReadingsRequest& readings;
    seriallink::SerialLink& link;
    analyser::MeasurementModel& model;
    platform::Scheduler& scheduler;
  };

  // A range step blanks the display's graph.
  RangeControl(RangeControlControls controls, Parts parts, const platform::EventGuard& guard,
               analyser::Display& display);

  void Button9Click();  // lock toggle
  void Button6Click();  // one range up, towards 400 A
  void Button7Click();  // one range down, towards 24 mA
  // "I:" with the model's RangeIndex, then the readings request.
  void SendRangeCommand();
  // The harmonics mode reset: automatic ranging.
  void unlockRange();
  // Under the flicker standard the lock button serves only to unlock.
  void showLockButton();

  bool RangeLocked = false;

private:
  void step(int by);

  RangeControlControls ui_;
  Parts parts_;
  analyser::Display& display_;
};

}  // namespace testctl
