#pragma once
// Start-up: two seconds after the window was made, the one-shot start-up timer reads the
// settings and opens the port, loads the startup configuration, sets up the display, arms the
// link watchdog, marks start-up complete, takes the splash down and applies the chosen
// standard. Its waits dispatch events, so replies, timers and clicks run inside it.

#include "analyser/MeasurementModel.h"
#include "app/Clock.h"
#include "app/ConfigurationFiles.h"
#include "app/MessageBanner.h"
#include "app/SettingsStore.h"
#include "app/WindowOwner.h"
#include "display/DisplayViews.h"
#include "link/SerialLink.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"
#include "report/ReportSession.h"
#include "testctl/TestHosts.h"

#include <QImage>

#include <memory>

class QLabel;
class QWidget;

namespace app {

// The marks of the result tables, loaded from the settings folder at start-up.
struct MarkBitmaps {
  QImage TickBitmap, CrossBitmap, FillBitmap;
};

struct StartUpControls {
  QWidget* client;  // repainted before the startup configuration is read
  QLabel* Label82;  // program version
};

class StartUp final : public testctl::StartupState {
public:
  bool isStartupComplete() const override { return StartupComplete; }
  static constexpr int kStartupDelayMs = 2000;
  // A mark bitmap longer than this is taken as one that cannot be loaded. The shipped marks
  // are 574 bytes and a mark fills one grid cell; even a 512 x 512 true-colour bitmap fits.
  static constexpr qsizetype kMaxMarkBitmapBytes = 1024 * 1024;

  struct Parts {
    SettingsStore& settings;
    ConfigurationFiles& configurations;
    Clock& clock;
    MessageBanner& banner;
    seriallink::SerialLink& link;
    analyser::MeasurementModel& model;
    seriallink::ModeReset& modeReset;  // the chosen standard applied, as the last step
    report::ReportSession& reports;    // its start time, before any test has started
    display::DisplayViews& views;      // the grids, the flicker headings and the waveform view
    WindowOwner& owner;                // the splash
  };

  // The display views are built after start-up, whose mark bitmaps they show: start-up uses
  // them only when its timer fires.
  StartUp(StartUpControls controls, Parts parts, platform::Scheduler& scheduler, const platform::EventGuard& guard);

  void starttimerTimer();
  platform::Timer& starttimer() { return *starttimer_; }
  bool StartupComplete = false;
  MarkBitmaps Marks;

private:
  void loadMarkBitmaps();

  StartUpControls ui_;
  Parts parts_;
  std::unique_ptr<platform::Timer> starttimer_;
};

}  // namespace app
