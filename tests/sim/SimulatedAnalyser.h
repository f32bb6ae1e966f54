#pragma once
// The analyser simulator plugged into the fake serial port under virtual time: what the
// program writes reaches the engine, what the engine sends arrives on the port, and the
// engine's clock follows the scheduler, so a test only has to advance the VirtualScheduler.
// The engine is woken exactly when it has something due (a frame, the end of a test) or asks
// for it (a write, a fault, a changed option), which keeps long virtual runs cheap.

#include "sim/AnalyserSimulator.h"

#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"

#include <memory>

namespace sim {

class SimulatedAnalyser {
public:
  SimulatedAnalyser(platform::VirtualScheduler& sched, platform::FakeComPort& port, int portNumber);
  ~SimulatedAnalyser();
  SimulatedAnalyser(const SimulatedAnalyser&) = delete;
  SimulatedAnalyser& operator=(const SimulatedAnalyser&) = delete;

  // The engine, its clock brought up to the scheduler's first, so that options, faults and
  // states set between scheduler steps take effect from now.
  AnalyserSimulator& engine();
  // The cable is pulled: the device disappears under the open port. The engine runs on;
  // FakeComPort::addDevice plugs it back in.
  void hangUp();

private:
  void wakeAt(std::int64_t atMs);
  void catchUp();
  void step();

  platform::VirtualScheduler& sched_;
  platform::FakeComPort& port_;
  AnalyserSimulator engine_;
  std::int64_t syncedAt_;
  std::int64_t wakeAt_ = -1;  // earliest wake-up booked, -1 when none
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sim
