/*
 * Received bytes wait in rx_ from rxPos_ on, and both reset once everything is taken. feed() posts
 * one delivery at a time, and deliver() posts another while bytes remain. The shared alive_ flag
 * lets a task posted before destruction find the port gone and do nothing.
 */
#include "platform/FakeComPort.h"

#include <algorithm>

namespace platform {

bool FakeComPort::probe(int n) { return devices_.count(n) && !held_.count(n); }

void FakeComPort::open() {
  // Opening an open port changes nothing and is not counted.
  if (open_) return;
  if (openFails_ || !devices_.count(comNumber())) throw PortError("cannot open port");
  open_ = true;
  ++openCount_;
}

void FakeComPort::close() {
  open_ = false;
  rx_.clear();
  rxPos_ = 0;
}

void FakeComPort::putString(const QByteArray& bytes) {
  if (!open_) throw PortError("port not open");
  written_ += bytes;
  if (onWrite) onWrite(bytes);
}

bool FakeComPort::getChar(std::uint8_t& b) {
  if (rxPos_ >= rx_.size()) return false;
  b = std::uint8_t(rx_[rxPos_++]);
  if (rxPos_ == rx_.size()) {
    rx_.clear();
    rxPos_ = 0;
  }
  return true;
}

qsizetype FakeComPort::read(char* data, qsizetype max) {
  const qsizetype n = std::min(max, rx_.size() - rxPos_);
  if (n <= 0) return 0;
  std::copy_n(rx_.constData() + rxPos_, n, data);
  rxPos_ += n;
  if (rxPos_ == rx_.size()) {
    rx_.clear();
    rxPos_ = 0;
  }
  return n;
}

void FakeComPort::feed(const QByteArray& bytes) {
  // Bytes fed to a closed port are dropped, not queued.
  if (!open_ || bytes.isEmpty()) return;  // nobody listens on a closed port
  rx_ += bytes;
  scheduleDelivery();
}

void FakeComPort::hangUp() {
  // The device is removed even while closed, so a later open throws.
  devices_.erase(comNumber());
  if (!open_) return;
  close();
  auto alive = alive_;
  sched_.post([this, alive] {
    if (*alive && onFatalError) onFatalError();
  });
}

QByteArray FakeComPort::takeWritten() { return std::exchange(written_, {}); }

void FakeComPort::scheduleDelivery() {
  // At most one delivery is queued however often feed runs.
  if (deliveryPending_) return;
  deliveryPending_ = true;
  auto alive = alive_;
  sched_.post([this, alive] {
    if (*alive) deliver();
  });
}

void FakeComPort::deliver() {
  deliveryPending_ = false;
  const int waiting = bytesWaiting();
  if (!open_ || waiting == 0 || !onDataAvailable) return;
  // The count is capped to fit 16 bits: 70000 waiting bytes report 65535.
  onDataAvailable(std::uint16_t(std::min(waiting, 65535)));
  // A handler that left bytes unread gets another event later.
  if (open_ && bytesWaiting() > 0) scheduleDelivery();
}

}  // namespace platform
