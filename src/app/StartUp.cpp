#include "app/StartUp.h"

#include "app/Resources.h"
#include "link/AnalyserCommand.h"
#include "platform/Folders.h"
#include "platform/ScreenPacer.h"
#include "platform/TextFileHead.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QWidget>

#include <stdexcept>

namespace app {
namespace {

// No bitmap within the file bound decodes to more than this, but a compressed one may claim
// any size: the limit keeps such a claim from taking the memory it names.
constexpr int kMaxMarkImageMegabytes = 16;

// A mark bitmap read as every file of the start is: a plain file only, opened without waiting
// for a FIFO's writer, and no further than one byte past the bound, which tells a longer file.
// False when it cannot be read, is too long or is no bitmap: as for a missing one.
bool loadMarkBitmap(QImage& image, const QString& path) {
  image = QImage();
  QByteArray bytes;
  try {
    bytes = platform::readFileHead(path, StartUp::kMaxMarkBitmapBytes + 1);
  } catch (const std::runtime_error&) {
    return false;
  }
  if (bytes.size() > StartUp::kMaxMarkBitmapBytes) return false;
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "BMP");
  reader.setAllocationLimit(kMaxMarkImageMegabytes);
  image = reader.read();
  return !image.isNull();
}

}  // namespace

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
  parts_.reports.noteTestStart();
  parts_.model.ClearAllResults();
  platform::repaintAtOnce(*ui_.client);
  parts_.configurations.LoadConfigFile(kStartupConfiguration);
  parts_.settings.startSaving();
  parts_.views.writeFlickerHeadings();
  parts_.views.parkGridSelections();
  parts_.clock.UpdateClock();
  loadMarkBitmaps();
  parts_.model.CurrentRangeCode = QStringLiteral("0");
  parts_.model.VoltageRangeCode = QStringLiteral("0");
  parts_.views.startUpDisplay();
  link.Comstimer().setEnabled(true);
  StartupComplete = true;
  ui_.Label82->setText(QStringLiteral(VELMORA_VERSION));
  if (link.ApdComPort1().isOpen()) {
    link.PutString(seriallink::commands::RequestFirmware);
    link.PutString(seriallink::commands::Hello);
  }
  parts_.owner.closeSplash();
  link.Comstimer().setEnabled(true);
  parts_.modeReset.ResetMeasurementMode();
}

void StartUp::loadMarkBitmaps() {
  // Loaded by their bare names from the settings folder; the first that fails ends the loading.
  const std::pair<QImage*, const char*> marks[] = {
      {&Marks.TickBitmap, kTickFile}, {&Marks.CrossBitmap, kCrossFile}, {&Marks.FillBitmap, kFillFile}};
  for (const auto& [image, file] : marks) {
    if (!loadMarkBitmap(*image, platform::resolveBareName(QString::fromLatin1(file)))) {
      parts_.banner.ShowMessagePanel(QStringLiteral("Bitmap Files not Found"));
      return;
    }
  }
}

}  // namespace app
