#include "sim/SimulatedAnalyser.h"

namespace sim {

SimulatedAnalyser::SimulatedAnalyser(platform::VirtualScheduler& sched, platform::FakeComPort& port, int portNumber)
    : sched_(sched), port_(port), syncedAt_(sched.nowMs()) {
  port_.addDevice(portNumber);
  port_.onWrite = [this](const QByteArray& bytes) { engine().receive(bytes); };
  // Answers, faults and changed timing go out from the event loop, never inside the call.
  engine_.wake = [this] { wakeAt(sched_.nowMs()); };
  // A closed port drops what is fed to it, as a real line does with nobody listening.
  engine_.output = [this](const QByteArray& bytes) { port_.feed(bytes); };
  wakeAt(sched_.nowMs() + engine_.msUntilDue());
}

SimulatedAnalyser::~SimulatedAnalyser() {
  *alive_ = false;
  port_.onWrite = nullptr;
}

void SimulatedAnalyser::wakeAt(std::int64_t atMs) {
  if (wakeAt_ >= 0 && wakeAt_ <= atMs) return;  // an earlier wake-up catches this up too
  wakeAt_ = atMs;
  sched_.postAt(atMs, [this, alive = alive_, atMs] {
    if (!*alive || atMs != wakeAt_) return;  // superseded by an earlier booking
    wakeAt_ = -1;
    step();
  });
}

AnalyserSimulator& SimulatedAnalyser::engine() {
  catchUp();
  return engine_;
}

// Anything this sends was due by now; the port hands it over from the event loop as usual.
void SimulatedAnalyser::catchUp() {
  const std::int64_t now = sched_.nowMs();
  engine_.advance(now - syncedAt_);
  syncedAt_ = now;
}

void SimulatedAnalyser::step() {
  catchUp();
  wakeAt(sched_.nowMs() + engine_.msUntilDue());
}

void SimulatedAnalyser::hangUp() { port_.hangUp(); }

}  // namespace sim
