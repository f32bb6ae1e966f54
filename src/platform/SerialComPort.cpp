#include "platform/SerialComPort.h"

#include "platform/PortDevice.h"

#include <QTimer>

#include <poll.h>
#include <sys/file.h>
#include <algorithm>

namespace platform {

SerialComPort::SerialComPort(std::function<QString(int)> deviceFor, QObject* parent)
    : QObject(parent), deviceFor_(std::move(deviceFor)) {
  delivery_.setSingleShot(true);
  delivery_.setInterval(0);
  connect(&delivery_, &QTimer::timeout, this, &SerialComPort::deliver);
  connect(&port_, &QSerialPort::readyRead, this, &SerialComPort::scheduleDelivery);
  connect(&port_, &QSerialPort::errorOccurred, this, &SerialComPort::onError);
}

SerialComPort::~SerialComPort() { port_.close(); }

bool SerialComPort::probe(int n) { return probeDevice(deviceFor_(n)); }

void SerialComPort::open() {
  if (port_.isOpen()) return;
  port_.setPortName(deviceFor_(comNumber()));
  port_.setReadBufferSize(3000);
  if (!port_.open(QIODevice::ReadWrite)) throw PortError(port_.errorString().toStdString());
  const bool configured = port_.setBaudRate(QSerialPort::Baud115200) && port_.setDataBits(QSerialPort::Data8) &&
                          port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
                          port_.setFlowControl(QSerialPort::HardwareControl);
  if (!configured) {
    const auto why = port_.errorString().toStdString();
    port_.close();
    throw PortError(why);
  }
  // Not every device has modem lines (a pseudo-terminal has none): DTR is best effort.
  port_.setDataTerminalReady(true);
  port_.clearError();
  if (port_.handle() >= 0) ::flock(port_.handle(), LOCK_EX | LOCK_NB);
  fatalPending_ = false;
}

void SerialComPort::close() {
  if (port_.isOpen()) port_.close();
}

void SerialComPort::putString(const QByteArray& bytes) {
  if (!port_.isOpen()) throw PortError("Port not open");
  if (port_.write(bytes) != bytes.size()) throw PortError(port_.errorString().toStdString());
  port_.flush();
}

bool SerialComPort::getChar(std::uint8_t& b) {
  char c;
  if (!port_.isOpen() || !port_.getChar(&c)) return false;
  b = std::uint8_t(c);
  return true;
}

qsizetype SerialComPort::read(char* data, qsizetype max) {
  if (!port_.isOpen() || max <= 0) return 0;
  return std::max<qint64>(port_.read(data, max), 0);
}

int SerialComPort::bytesWaiting() const {
  return port_.isOpen() ? int(std::min<qint64>(port_.bytesAvailable(), 65535)) : 0;
}

// A zero timer rather than a posted call: posting writes the event loop's wake-up descriptor
// on every arrival, a timer is seen by the loop's next turn anyway.
void SerialComPort::scheduleDelivery() {
  if (!delivery_.isActive()) delivery_.start();
}

void SerialComPort::deliver() {
  const int waiting = bytesWaiting();
  if (waiting == 0 || !onDataAvailable) return;
  onDataAvailable(std::uint16_t(waiting));
  if (bytesWaiting() > 0) scheduleDelivery();
}

bool SerialComPort::deviceHungUp() const {
  pollfd p{port_.handle(), POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

void SerialComPort::onError(QSerialPort::SerialPortError error) {
  // A hung-up terminal reads as end of file over and over, which QSerialPort reports as a
  // read error at every turn of the event loop: that, and a lost device, are fatal. The
  // handshake lines of a device without them (a pseudo-terminal) are not.
  const bool fatal = error == QSerialPort::ResourceError || (error == QSerialPort::ReadError && deviceHungUp());
  if (!fatal || !port_.isOpen() || fatalPending_) return;
  fatalPending_ = true;
  // Close outside the signal, which comes from inside the port's own notifier.
  QTimer::singleShot(0, this, [this] {
    port_.close();
    port_.clearError();
    if (onFatalError) onFatalError();
  });
}

}  // namespace platform
