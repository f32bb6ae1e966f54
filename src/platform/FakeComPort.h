#pragma once
// In-memory serial port for tests. Bytes the program writes are recorded and handed to
// onWrite (the analyser simulator listens there); feed() makes bytes arrive, and the
// data-available event is then delivered through the scheduler like the real port's,
// nesting inside waits. Ports "exist" by number and can be held by another program.

#include "platform/ComPort.h"
#include "platform/Scheduler.h"

#include <set>
#include <vector>

namespace platform {

class FakeComPort final : public ComPort {
public:
  explicit FakeComPort(Scheduler& sched) : sched_(sched) {}

  bool probe(int n) override;
  void open() override;
  void close() override;
  bool isOpen() const override { return open_; }
  void putString(const QByteArray& bytes) override;
  bool getChar(std::uint8_t& b) override;
  qsizetype read(char* data, qsizetype max) override;
  int bytesWaiting() const override { return int(rx_.size() - rxPos_); }

  // Test controls.
  void addDevice(int n) { devices_.insert(n); }
  void removeDevice(int n) { devices_.erase(n); }
  void setHeldByOther(int n, bool held) {
    if (held) held_.insert(n);
    else held_.erase(n);
  }
  void setOpenFails(bool fails) { openFails_ = fails; }
  void feed(const QByteArray& bytes);
  // The device disappears under an open port, as an unplugged adapter does.
  void hangUp();

  // Everything written since the last take, and the log of opens and closes.
  QByteArray takeWritten();
  const QByteArray& written() const { return written_; }
  int openCount() const { return openCount_; }
  std::function<void(const QByteArray&)> onWrite;

private:
  void scheduleDelivery();
  void deliver();

  Scheduler& sched_;
  std::set<int> devices_;
  std::set<int> held_;
  bool openFails_ = false;
  bool open_ = false;
  int openCount_ = 0;
  QByteArray rx_;
  qsizetype rxPos_ = 0;
  QByteArray written_;
  bool deliveryPending_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
  ~FakeComPort() override { *alive_ = false; }
};

}  // namespace platform
