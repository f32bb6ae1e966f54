/*
 * Exercises FakeComPort on a VirtualScheduler. Fed bytes reach onDataAvailable only when the
 * scheduler runs pending work, and a handler that waits can receive a nested delivery. probe, open
 * and putString follow the devices added or marked as held by another, and hangUp closes the port
 * and reports one fatal error.
 */
#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(FakeComPort, DeliversWaitingBytesFromTheEventLoopAndNestsInsideWaits) {
  VirtualScheduler s;
  FakeComPort port(s);
  port.addDevice(3);
  port.setComNumber(3);
  port.open();
  std::vector<std::pair<int, QByteArray>> events;  // depth, bytes read
  int depth = 0;
  port.onDataAvailable = [&](std::uint16_t count) {
    ++depth;
    QByteArray got;
    for (int i = 0; i < count; ++i) {
      std::uint8_t b;
      ASSERT_TRUE(port.getChar(b));
      got += char(b);
    }
    events.emplace_back(depth, got);
    if (got == "first") {
      // The feed is posted ahead, and the wait below runs it, so "second" is recorded at depth 2
      // before the first handler returns.
      s.postAt(s.nowMs() + 10, [&] { port.feed("second"); });
      s.waitTicks(1);  // the second delivery happens inside this wait
    }
    --depth;
  };
  port.feed("first");
  EXPECT_TRUE(events.empty()) << "delivery waits for the event loop";
  s.runPending();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_pair(1, QByteArray("first")));
  EXPECT_EQ(events[1], std::make_pair(2, QByteArray("second")));
}

TEST(FakeComPort, ProbeOpenAndWriteFollowTheDevices) {
  VirtualScheduler s;
  FakeComPort port(s);
  port.addDevice(1);
  port.addDevice(2);
  port.setHeldByOther(2, true);
  EXPECT_TRUE(port.probe(1));
  EXPECT_FALSE(port.probe(2));
  EXPECT_FALSE(port.probe(3));
  // Writing before any open throws PortError.
  EXPECT_THROW(port.putString("x"), PortError);
  port.setComNumber(3);
  // COM 3 has no device, so opening it throws.
  EXPECT_THROW(port.open(), PortError);
  port.setComNumber(1);
  port.open();
  port.putString("R:R;");
  EXPECT_EQ(port.takeWritten(), QByteArray("R:R;"));
}

TEST(FakeComPort, HangUpClosesThePortAndReportsOnce) {
  VirtualScheduler s;
  FakeComPort port(s);
  port.addDevice(1);
  port.open();
  int fatal = 0;
  port.onFatalError = [&] { ++fatal; };
  port.hangUp();
  EXPECT_FALSE(port.isOpen());
  // The fatal error is reported only after the scheduler advances, and just once.
  s.advance(1000);
  EXPECT_EQ(fatal, 1);
  EXPECT_FALSE(port.probe(1));
}
