#pragma once
// The main window on virtual time, the fake port and scripted dialogs; and a log of the
// commands the simulated analyser received.

#include "app/KR5800main.h"
#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"
#include "sim/AnalyserSimulator.h"
#include "support/ScriptedDialogs.h"

namespace testing_support {

struct WindowRig {
  platform::VirtualScheduler scheduler;
  platform::FakeComPort port{scheduler};
  ScriptedDialogs dialogs;
  app::TKR5800form window{{scheduler, port, dialogs}};
};

// What the program around the window heard from it.
struct WindowOwnerLog final : app::WindowOwner {
  int splashesClosed = 0;
  bool windowClosedCalled = false;
  void closeSplash() override { ++splashesClosed; }
  void windowClosed() override { windowClosedCalled = true; }
};

// The commands received since the last take, run together ("R:H;K:A;...").
class SentCommands {
public:
  SentCommands(platform::VirtualScheduler& scheduler, const sim::AnalyserSimulator& analyser)
      : scheduler_(scheduler), analyser_(analyser) {}
  QByteArray take() {
    scheduler_.runPending();
    QByteArray out;
    const auto& c = analyser_.commands();
    for (std::size_t i = seen_; i < c.size(); ++i) out += c[i];
    seen_ = c.size();
    return out;
  }
  void skip() { take(); }

private:
  platform::VirtualScheduler& scheduler_;
  const sim::AnalyserSimulator& analyser_;
  std::size_t seen_ = 0;
};

}  // namespace testing_support
