#pragma once
// The real serial port over QSerialPort: 115200 baud, 8 data bits, no parity, 1 stop bit,
// RTS/CTS hardware flow control with DTR held on, a 3000-byte input buffer (the kernel's
// flow control holds the analyser off when it is full). The data-available event is deferred
// from readyRead to the event loop's next turn rather than run inside it, because QSerialPort
// does not emit readyRead again while a slot connected to it is still running; deferring lets
// a reply decoded inside a wait be followed by the next one, as the program expects.
// While open the device is also locked with flock(), which the probe of a second program
// sees as "held".

#include "platform/ComPort.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <functional>
#include <memory>

namespace platform {

class SerialComPort final : public QObject, public ComPort {
  Q_OBJECT
public:
  // deviceFor maps a port number to the device path.
  explicit SerialComPort(std::function<QString(int)> deviceFor, QObject* parent = nullptr);
  ~SerialComPort() override;

  bool probe(int n) override;
  void open() override;
  void close() override;
  bool isOpen() const override { return port_.isOpen(); }
  void putString(const QByteArray& bytes) override;
  bool getChar(std::uint8_t& b) override;
  qsizetype read(char* data, qsizetype max) override;
  int bytesWaiting() const override;

private:
  void scheduleDelivery();
  void deliver();
  void onError(QSerialPort::SerialPortError error);
  bool deviceHungUp() const;

  std::function<QString(int)> deviceFor_;
  QSerialPort port_;
  QTimer delivery_;
  bool fatalPending_ = false;
};

}  // namespace platform
