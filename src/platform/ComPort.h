#pragma once
// The serial port as the link code uses it: a port number, open and close, writing a
// string unchanged, reading received bytes (one or a block at a time), and a data-available event that carries
// the number of waiting bytes. The event is delivered from the event loop whenever bytes
// wait, also inside a tick wait or a modal dialog opened by an earlier event (it nests).
// A fatal error on an open port (device unplugged, hang-up) closes the port and raises the
// fatal-error event once, so the event loop never spins on a dead device.
// Errors opening or writing are thrown as PortError.

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

class PortError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class ComPort {
public:
  virtual ~ComPort() = default;

  void setComNumber(int n) { comNumber_ = n; }
  int comNumber() const { return comNumber_; }

  // True when the device of port n exists, opens for reading and writing, and no other
  // program holds it. Leaves nothing open.
  virtual bool probe(int n) = 0;
  // Opens the port named by comNumber() (115200 8N1, hardware handshake); throws PortError.
  virtual void open() = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Writes the bytes unchanged; throws PortError when the port is not open or the write fails.
  virtual void putString(const QByteArray& bytes) = 0;
  // Takes one received byte; false when none waits.
  virtual bool getChar(std::uint8_t& b) = 0;
  // Takes up to max received bytes into data; returns how many (0 when none waits).
  virtual qsizetype read(char* data, qsizetype max) = 0;
  virtual int bytesWaiting() const = 0;

  std::function<void(std::uint16_t count)> onDataAvailable;
  std::function<void()> onFatalError;

private:
  int comNumber_ = 1;
};

}  // namespace platform
