#include "app/StartUp.h"

#include "link/AnalyserCommand.h"
#include "platform/Folders.h"
#include "platform/ScreenPacer.h"

#include <QLabel>
#include <QWidget>

namespace app {

StartUp::StartUp(StartUpControls controls, Parts parts, platform::Scheduler& scheduler,
                 const platform::EventGuard& guard)
    : ui_(controls), parts_(parts) {
  starttimer_ = scheduler.createTimer(kStartupDelayMs, guard.wrap([this] { starttimerTimer(); }));
  starttimer_->setEnabled(true);
}

void StartUp::starttimerTimer() {
  auto& link = parts_.link;
  starttimer_->setEnabled(false);
  parts_.settings.LoadSettings();
  if (noteStartTime) noteStartTime();
  parts_.model.ClearAllResults();
  platform::repaintAtOnce(*ui_.client);
  parts_.configurations.LoadConfigFile(QStringLiteral("Startup.KRC"));
  parts_.settings.StartSaving();
  if (writeFlickerHeadings) writeFlickerHeadings();
  if (parkGridSelections) parkGridSelections();
  parts_.clock.UpdateClock();
  LoadMarkBitmaps();
  parts_.model.CurrentRangeCode = QStringLiteral("0");
  parts_.model.VoltageRangeCode = QStringLiteral("0");
  if (setUpDisplay) setUpDisplay();
  link.Comstimer().setEnabled(true);
  StartupComplete = true;
  ui_.Label82->setText(QStringLiteral("4.00"));
  if (link.ApdComPort1().isOpen()) {
    link.PutString(analyser::commands::RequestFirmware);
    link.PutString(analyser::commands::Hello);
  }
  if (closeSplash) closeSplash();
  link.Comstimer().setEnabled(true);
  if (resetMeasurementMode) resetMeasurementMode();
}

void StartUp::LoadMarkBitmaps() {
  // Loaded by their bare names from the settings folder; the first that fails ends the loading.
  const std::pair<QImage*, const char*> marks[] = {
      {&Marks.TickBitmap, "tick.bmp"}, {&Marks.CrossBitmap, "cross.bmp"}, {&Marks.FillBitmap, "fill.bmp"}};
  for (const auto& [image, file] : marks) {
    if (!image->load(platform::resolveBareName(QString::fromLatin1(file)), "BMP")) {
      parts_.banner.ShowMessagePanel(QStringLiteral("Bitmap Files not Found"));
      return;
    }
  }
}

}  // namespace app
