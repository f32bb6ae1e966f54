#pragma once
// The link to the analyser: opening a port (after a probe), the one routine through which
// commands normally go out, the link flag, the watchdog that reports an analyser that has
// never answered, the data-available event with its framing, and the answers of the
// no-response dialog.
//
// Connected is set by any received byte and cleared only by a failed opening, a dead
// device and Use Offline; while it is clear SendCommand drops commands silently.
//
// A reply whose decoding fails shows the standard error box; while that box is open a
// further decoding error drops its line without a second box, and good replies go on being
// decoded underneath. Once the program is closing only the closing commands go out.

#include "link/CommandSender.h"
#include "link/MessagePanel.h"
#include "link/ModeReset.h"
#include "link/ReplyFraming.h"
#include "link/ReplyReader.h"
#include "platform/ComPort.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"

#include <QByteArray>
#include <QString>

class QWidget;

#include <cstdint>
#include <memory>

namespace seriallink {

// What the link needs from the rest of the program.
struct LinkHosts {
  MessagePanel& banner;
  ReplyReader& replies;
  ModeReset& modeReset;
};

class SerialLink final : public CommandSender {
public:
  static constexpr int kWatchdogMs = 2000;

  SerialLink(platform::ComPort& port, platform::Scheduler& scheduler, platform::Dialogs& dialogs,
             const platform::EventGuard& guard, LinkHosts hosts);

  // Closes, probes and reopens the port, then writes "R:R;" and "R:W;" straight to it. The
  // opening starts the framing at a fresh line, so the firmware reply is read whole.
  void OpenComPort(std::uint8_t Port);
  // Sends Cmd unchanged while the analyser has responded, arming the watchdog, then waits a tick.
  void SendCommand(const QByteArray& Cmd) override;
  // Writes straight to the port, without the link test and without the pause.
  void PutString(const QByteArray& bytes);
  // The goodbye at close: "T:F;" and "M:L;" to an analyser that has answered, each with its
  // tick, five ticks more, and the port closed.
  void sendClosingCommands();
  void ApdComPort1TriggerAvail(std::uint16_t Count);
  void ComstimerTimer();

  // The no-response dialog: modal; true when it closed with Retry.
  bool showNoResponseDialog();
  bool noResponseDialogOpen() const { return noResponseDialogOpen_; }
  void retryClick(const QString& portText);
  void useOfflineClick();

  platform::Timer& Comstimer() { return *comstimer_; }
  // The window the no-response dialog is centred on.
  void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
  platform::ComPort& ApdComPort1() { return port_; }

  bool Connected = false;
  // Whether the analyser has answered, as the menu and the class C tables ask it.
  bool analyserConnected() const { return Connected; }
  std::uint8_t ComPortNumber = 1;
  ReplyFraming Framing;

private:
  void onFatalPortError();
  void stopWhenClosing() const;

  platform::ComPort& port_;
  platform::Scheduler& scheduler_;
  platform::Dialogs& dialogs_;
  const platform::EventGuard& guard_;
  LinkHosts hosts_;
  QWidget* dialogParent_ = nullptr;
  std::unique_ptr<platform::Timer> comstimer_;
  bool noResponseDialogOpen_ = false;
  bool decodingErrorOpen_ = false;
};

}  // namespace seriallink
