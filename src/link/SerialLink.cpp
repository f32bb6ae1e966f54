#include "link/SerialLink.h"

#include "link/AnalyserCommand.h"
#include "link/comfault.h"
#include "platform/Numbers.h"
#include "platform/ReentryGuard.h"

#include <algorithm>
#include <array>
#include <exception>

namespace seriallink {
namespace {

constexpr qsizetype kReadBlock = 4096;  // the port is read in blocks of up to this
const QString kNoConnection = QStringLiteral("No Connection");

}  // namespace

SerialLink::SerialLink(platform::ComPort& port, platform::Scheduler& scheduler, platform::Dialogs& dialogs,
                       const platform::EventGuard& guard, LinkHosts hosts)
    : port_(port), scheduler_(scheduler), dialogs_(dialogs), guard_(guard), hosts_(hosts) {
  comstimer_ = scheduler_.createTimer(kWatchdogMs, guard.wrap([this] { ComstimerTimer(); }));
  port_.onDataAvailable = [this, available = guard.wrap([this](std::uint16_t count) {
    ApdComPort1TriggerAvail(count);
  })](std::uint16_t count) {
    // While the program closes, what arrives is read and dropped: bytes left waiting would
    // bring the event straight back.
    if (scheduler_.closing()) {
      std::array<char, kReadBlock> dropped{};
      for (int left = count; left > 0;) {
        const qsizetype got = port_.read(dropped.data(), std::min<qsizetype>(left, kReadBlock));
        if (got <= 0) break;
        left -= int(got);
      }
      return;
    }
    available(count);
  };
  port_.onFatalError = guard.wrap([this] { onFatalPortError(); });
}

void SerialLink::OpenComPort(std::uint8_t Port) {
  port_.close();
  scheduler_.waitTicks(2);
  if (!port_.probe(Port)) {
    Connected = false;
    hosts_.banner.ShowMessagePanel(QStringLiteral("No Port"));
    return;
  }
  scheduler_.waitTicks(2);
  try {
    ComPortNumber = Port;
    port_.setComNumber(Port);
    // Whatever is left of the stream before this opening (the half line of an unplugged
    // analyser, stray bytes) would run into the first reply of the one now answering.
    Framing.startAfresh();
    port_.open();
    port_.putString(commands::RequestFirmware);
    port_.putString(commands::RequestWaveforms);
  } catch (const platform::PortError&) {
    Connected = false;
    hosts_.banner.ShowMessagePanel(kNoConnection);
  }
}

void SerialLink::stopWhenClosing() const {
  if (scheduler_.closing()) throw platform::Closing{};
}

void SerialLink::SendCommand(const QByteArray& Cmd) {
  stopWhenClosing();
  if (!Connected) return;
  comstimer_->setEnabled(true);
  port_.putString(Cmd);
  scheduler_.waitTicks(1);
}

void SerialLink::PutString(const QByteArray& bytes) {
  stopWhenClosing();
  port_.putString(bytes);
}

void SerialLink::sendClosingCommands() {
  if (Connected) {
    try {
      for (const QByteArray& command : {commands::FreeRun, commands::LastBeforeClose}) {
        port_.putString(command);
        scheduler_.waitTicksWhileClosing(1);
      }
      scheduler_.waitTicksWhileClosing(5);
    } catch (const platform::PortError&) {
      // The device went away meanwhile: there is nobody left to tell.
    }
  }
  port_.close();
}

void SerialLink::ApdComPort1TriggerAvail(std::uint16_t Count) {
  Connected = true;
  std::array<char, kReadBlock> block{};
  for (int left = Count; left > 0;) {
    const qsizetype got = port_.read(block.data(), std::min<qsizetype>(left, kReadBlock));
    if (got <= 0) break;
    left -= int(got);
    for (int overruns = Framing.storeBytes(block.data(), got); overruns > 0; --overruns)
      hosts_.banner.ShowMessagePanel(QStringLiteral("Buffer Full"));
  }
  try {
    Framing.drain([this](const QByteArray& line) { hosts_.replies.ProcessAnalyserReply(line); });
  } catch (const std::exception& e) {
    // The error ends this event's work. One box at a time: a stream of bad frames must not
    // stack boxes, each inside the previous one's modal loop.
    const platform::ReentryGuard open(decodingErrorOpen_);
    if (!open.entered()) return;
    dialogs_.showStandardError(QString::fromLocal8Bit(e.what()));
  }
}

void SerialLink::ComstimerTimer() {
  if (Connected || noResponseDialogOpen_) return;
  comstimer_->setEnabled(false);
  if (showNoResponseDialog()) comstimer_->setEnabled(true);
}

bool SerialLink::showNoResponseDialog() {
  const platform::ReentryGuard open(noResponseDialogOpen_);
  Tcomfaultform form(*this, guard_, dialogParent_);
  return dialogs_.execDialog(form) == QDialog::Accepted;
}

void SerialLink::retryClick(const QString& portText) {
  const auto number = platform::parseWholeNumber(portText);
  if (!number || (*number & 0xFF) == 0) {
    dialogs_.showWarning(QStringLiteral("Invalid Port Number"));
    return;
  }
  OpenComPort(std::uint8_t(*number & 0xFF));
  // Writing to a port that did not open would only add an error box to the banner.
  if (port_.isOpen()) {
    port_.putString(commands::Hello);
    port_.putString(commands::RequestWaveforms);
  }
  hosts_.modeReset.ResetMeasurementMode();
}

void SerialLink::useOfflineClick() {
  Connected = false;
  hosts_.banner.ShowMessagePanel(QStringLiteral("Not Connected."));
}

void SerialLink::onFatalPortError() {
  // The device is gone (unplugged, hung up): the port is already closed.
  Connected = false;
  hosts_.banner.ShowMessagePanel(kNoConnection);
}

}  // namespace seriallink
