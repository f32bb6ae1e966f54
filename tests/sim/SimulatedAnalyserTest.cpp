/*
 * Tests SimulatedAnalyser under virtual time through the FakeComPort. The fixture builds the
 * scheduler, then the port, then the analyser on device 3. Each test writes commands with
 * putString, runs the scheduler with runPending or advance, and reads back bytes with getChar.
 * Engine output is sent only from the event loop, so nothing waits on the port until the scheduler
 * runs.
 */
#include "sim/SimulatedAnalyser.h"

#include <gtest/gtest.h>

namespace {

class SimulatedAnalyserTest : public ::testing::Test {
protected:
  // 3 is also the device number the analyser adds at construction.
  SimulatedAnalyserTest() { port.setComNumber(3); }

  QByteArray drain() {
    QByteArray got;
    // Reads until getChar reports no byte left.
    std::uint8_t b = 0;
    while (port.getChar(b)) got += char(b);
    return got;
  }

  // The declaration order matters: the port refers to sched and the analyser to both. Members are
  // destroyed in reverse, so the analyser goes first and clears the port's onWrite.
  platform::VirtualScheduler sched;
  platform::FakeComPort port{sched};
  sim::SimulatedAnalyser analyser{sched, port, 3};
};

TEST_F(SimulatedAnalyserTest, AnswersThroughThePortInVirtualTime) {
  ASSERT_TRUE(port.probe(3));
  port.open();
  port.putString("R:R;");
  // The reply is posted to the scheduler, not sent during the write.
  EXPECT_EQ(port.bytesWaiting(), 0);
  sched.runPending();
  EXPECT_EQ(drain(), QByteArray("!r,3.10\r\n"));
  EXPECT_EQ(analyser.engine().commands(), std::vector<QByteArray>{"R:R;"});
}

TEST_F(SimulatedAnalyserTest, StreamsFramesAtTheFrameInterval) {
  port.open();
  int events = 0;
  port.onDataAvailable = [&](std::uint16_t) {
    ++events;
    drain();
  };
  sched.advance(1000);
  // The handler drains on each event, so every frame raises its own event: one per frameInterval
  // over the 1000 ms.
  EXPECT_EQ(events, 1000 / analyser.engine().frameInterval());
}

TEST_F(SimulatedAnalyserTest, TimedTestRunsItsFullDurationFromTheCommand) {
  port.open();
  // A command written 200 ms in, between two frames, still gets its full 2 s. The test ends at
  // 2200 ms, not on a frame boundary.
  sched.advance(200);  // between two frames
  port.putString("D:2;T:S;");
  sched.advance(1999);
  EXPECT_EQ(analyser.engine().state(), 'T');
  sched.advance(1);
  EXPECT_EQ(analyser.engine().state(), 'Q');
}

TEST_F(SimulatedAnalyserTest, FaultsSetBetweenStepsGoOutAtOnce) {
  port.open();
  sched.advance(100);
  analyser.engine().injectHighBytes(3);
  // The injected bytes are queued until the scheduler runs.
  EXPECT_EQ(port.bytesWaiting(), 0);
  sched.runPending();
  EXPECT_EQ(drain(), QByteArray("\x80\x81\x82"));
}

TEST_F(SimulatedAnalyserTest, NothingWaitsOnAClosedPort) {
  // Frames sent during 1000 ms on a closed port are dropped and do not build up.
  sched.advance(1000);
  port.open();
  EXPECT_EQ(port.bytesWaiting(), 0);
}

TEST_F(SimulatedAnalyserTest, HangUpRemovesTheDeviceAndRaisesTheFatalError) {
  port.open();
  bool fatal = false;
  port.onFatalError = [&] { fatal = true; };
  analyser.hangUp();
  sched.advance(1000);
  EXPECT_TRUE(fatal);
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(port.probe(3));
}

// Once the analyser is destroyed, onWrite is cleared and its pending wake-ups see alive_ false, so
// later writes and time steps reach nothing.
TEST(SimulatedAnalyserLifetime, PortOutlivesTheSimulator) {
  platform::VirtualScheduler sched;
  platform::FakeComPort port(sched);
  port.setComNumber(1);
  {
    sim::SimulatedAnalyser analyser(sched, port, 1);
    port.open();
  }
  port.putString("R:R;");  // must not reach the destroyed engine
  sched.advance(1000);
  EXPECT_EQ(port.bytesWaiting(), 0);
}

}  // namespace
