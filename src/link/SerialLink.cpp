#include "link/SerialLink.h"

#include "link/comfault.h"
#include "platform/Numbers.h"

namespace analyser {

SerialLink::SerialLink(platform::ComPort& port, platform::Scheduler& scheduler,
                       platform::Dialogs& dialogs, const platform::EventGuard& guard,
                       LinkHost& host)
    : port_(port), scheduler_(scheduler), dialogs_(dialogs), guard_(guard), host_(host) {
  comstimer_ = scheduler_.createTimer(kWatchdogMs, guard.wrap([this] { ComstimerTimer(); }));
  port_.onDataAvailable = guard.wrap([this](std::uint16_t count) { ApdComPort1TriggerAvail(count); });
  port_.onFatalError = guard.wrap([this] { OnFatalPortError(); });
}

void SerialLink::OpenComPort(std::uint8_t Port) {
  port_.close();
  scheduler_.waitTicks(2);
  if (!port_.probe(Port)) {
    Connected = false;
    host_.ShowMessagePanel(QStringLiteral("No Port"));
    return;
  }
  scheduler_.waitTicks(2);
  try {
    ComPortNumber = Port;
    port_.setComNumber(Port);
    port_.open();
    port_.putString(QByteArrayLiteral("R:R;"));
    port_.putString(QByteArrayLiteral("R:W;"));
  } catch (const platform::PortError&) {
    Connected = false;
    host_.ShowMessagePanel(QStringLiteral("No Connection"));
  }
}

void SerialLink::SendCommand(const QByteArray& Cmd) {
  if (!Connected) return;
  comstimer_->setEnabled(true);
  port_.putString(Cmd);
  scheduler_.waitTicks(1);
}

void SerialLink::PutString(const QByteArray& bytes) { port_.putString(bytes); }

void SerialLink::ApdComPort1TriggerAvail(std::uint16_t Count) {
  Connected = true;
  for (int i = 0; i < Count; ++i) {
    std::uint8_t b;
    if (!port_.getChar(b)) break;
    if (!Framing.StoreByte(b)) host_.ShowMessagePanel(QStringLiteral("Buffer Full"));
  }
  Framing.Drain([this](const QByteArray& line) { host_.ProcessAnalyserReply(line); });
}

void SerialLink::ComstimerTimer() {
  if (Connected || noResponseDialogOpen_) return;
  comstimer_->setEnabled(false);
  if (ShowNoResponseDialog()) comstimer_->setEnabled(true);
}

bool SerialLink::ShowNoResponseDialog() {
  noResponseDialogOpen_ = true;
  struct Closed { bool& open; ~Closed() { open = false; } } closed{noResponseDialogOpen_};
  Tcomfaultform form(*this, guard_, dialogParent_);
  return dialogs_.execDialog(form) == QDialog::Accepted;
}

void SerialLink::RetryClick(const QString& portText) {
  const auto number = platform::parseWholeNumber(portText);
  if (!number || (*number & 0xFF) == 0) {
    dialogs_.showWarning(QStringLiteral("Invalid Port Number"));
    return;
  }
  OpenComPort(std::uint8_t(*number & 0xFF));
  // Writing to a port that did not open would only add an error box to the banner.
  if (port_.isOpen()) {
    port_.putString(QByteArrayLiteral("H:1;"));
    port_.putString(QByteArrayLiteral("R:W;"));
  }
  host_.ResetMeasurementMode();
}

void SerialLink::UseOfflineClick() {
  Connected = false;
  host_.ShowMessagePanel(QStringLiteral("Not Connected."));
}

void SerialLink::OnFatalPortError() {
  // The device is gone (unplugged, hung up): the port is already closed.
  Connected = false;
  host_.ShowMessagePanel(QStringLiteral("No Connection"));
}

}  // namespace analyser
