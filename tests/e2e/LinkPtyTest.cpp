// The link code on a real pseudo-terminal served by the velmora-sim program.
#include "e2e/SimProcess.h"
#include "link/FakeLinkHost.h"
#include "link/SerialLink.h"
#include "platform/PortDevice.h"
#include "platform/QtScheduler.h"
#include "platform/SerialComPort.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct PtyFixture : ::testing::Test {
  QTemporaryDir settings;
  platform::QtScheduler scheduler;
  platform::SerialComPort port{[this](int n) { return platform::devicePathForPort(settings.path(), n); }};
  testing_support::ScriptedDialogs dialogs;
  platform::EventGuard guard{dialogs};
  testing_support::FakeLinkHost host;
  seriallink::SerialLink link{port, scheduler, dialogs, guard, host.hosts()};
  testing_support::SimProcess sim;

  // Runs the event loop in ticks until pred() holds or ms have passed.
  bool runUntil(const std::function<bool()>& pred, int ms) {
    for (int waited = 0; waited < ms; waited += platform::kTickMs) {
      if (pred()) return true;
      scheduler.waitTicks(1);
    }
    return pred();
  }
  bool receivedLineStarting(const QByteArray& prefix) const {
    for (const auto& l : host.replies)
      if (l.startsWith(prefix)) return true;
    return false;
  }
};

}  // namespace

TEST_F(PtyFixture, OpensTheLinkedPortTalksAndSurvivesTheHangUp) {
  ASSERT_TRUE(sim.start(settings.path() + "/COM5"));
  EXPECT_EQ(QFileInfo(settings.path() + "/COM5").symLinkTarget(), sim.ptyPath());

  link.OpenComPort(5);
  ASSERT_TRUE(port.isOpen()) << host.banners.join(", ").toStdString();
  EXPECT_TRUE(host.banners.isEmpty());

  // "R:R;" brings the firmware reply; "R:W;" the waveform blocks of the status frames.
  ASSERT_TRUE(runUntil([&] { return receivedLineStarting("!r,"); }, 5000));
  EXPECT_TRUE(link.Connected);
  ASSERT_TRUE(runUntil(
      [&] {
        for (const auto& l : host.replies)
          if (l.size() >= 409 && (l[107] == 'V' || l[107] == 'I')) return true;
        return false;
      },
      5000));
  for (const auto& l : host.replies) {
    EXPECT_TRUE(l.startsWith('!'));
    EXPECT_TRUE(l.endsWith("\r\n"));
  }

  // Commands now go out; the simulator acts on them (a data request changes the block).
  link.SendCommand("R:H;");
  const auto before = host.replies.size();
  ASSERT_TRUE(runUntil(
      [&] {
        for (std::size_t i = before; i < host.replies.size(); ++i)
          if (host.replies[i].size() > 107 && host.replies[i][107] == 'L') return true;
        return false;
      },
      5000));

  // Noise between lines is dropped; the next line arrives whole.
  sim.control("stray 40");
  sim.control("high 300");
  const auto beforeNoise = host.replies.size();
  ASSERT_TRUE(runUntil([&] { return host.replies.size() > beforeNoise + 2; }, 5000));
  for (std::size_t i = beforeNoise; i < host.replies.size(); ++i) EXPECT_TRUE(host.replies[i].startsWith('!'));

  // The simulator hangs up, as an unplugged adapter does.
  sim.control("hangup");
  ASSERT_TRUE(runUntil([&] { return !port.isOpen(); }, 5000));
  EXPECT_FALSE(link.Connected);
  EXPECT_EQ(host.banners.last(), QString("No Connection"));
  EXPECT_TRUE(sim.waitForExit(5000));
  EXPECT_FALSE(QFileInfo::exists(settings.path() + "/COM5")) << "the simulator removes its link";

  // The event loop goes idle: a second of waiting costs next to no processor time.
  const double cpuBefore = cpuSeconds();
  scheduler.waitTicks(20);
  EXPECT_LT(cpuSeconds() - cpuBefore, 0.25);

  // The port is gone: a new opening says so before anything is opened.
  host.banners.clear();
  link.OpenComPort(5);
  EXPECT_EQ(host.banners, QStringList{"No Port"});
}

TEST_F(PtyFixture, AfterAHalfLineTheNextAnalysersFirmwareReplyIsReadWhole) {
  // Frames far apart, so nothing completes the half line before the cable is pulled.
  const QStringList slow{"--interval-ms", "600000"};
  ASSERT_TRUE(sim.start(settings.path() + "/COM8", slow));
  link.OpenComPort(8);
  ASSERT_TRUE(runUntil([&] { return receivedLineStarting("!r,3.10"); }, 5000));
  sim.control("unterminated");
  ASSERT_TRUE(runUntil([&] { return link.Framing.RxLine.startsWith("!D"); }, 5000));
  sim.control("hangup");
  ASSERT_TRUE(runUntil([&] { return !port.isOpen(); }, 5000));
  EXPECT_TRUE(sim.waitForExit(5000));
  ASSERT_TRUE(link.Framing.RxLine.startsWith("!D")) << "the half line is held when the port dies";

  // Another analyser on the same port, and the no-response dialog's Retry.
  testing_support::SimProcess next;
  ASSERT_TRUE(next.start(settings.path() + "/COM8", QStringList{"--firmware", "2.50"} + slow));
  host.replies.clear();
  link.retryClick("8");
  ASSERT_TRUE(port.isOpen()) << host.banners.join(", ").toStdString();
  ASSERT_TRUE(runUntil([&] { return !host.replies.empty(); }, 5000));
  EXPECT_EQ(host.replies.front(), QByteArray("!r,2.50\r\n"));
  EXPECT_TRUE(link.Connected);
}

TEST_F(PtyFixture, APortHeldByAnotherProgramIsNoPort) {
  ASSERT_TRUE(sim.start(settings.path() + "/COM6"));
  platform::SerialComPort other{[this](int n) { return platform::devicePathForPort(settings.path(), n); }};
  other.setComNumber(6);
  other.open();  // another program has the port
  link.OpenComPort(6);
  EXPECT_EQ(host.banners, QStringList{"No Port"});
  EXPECT_FALSE(port.isOpen());
  other.close();
  host.banners.clear();
  link.OpenComPort(6);
  EXPECT_TRUE(port.isOpen());
  EXPECT_TRUE(host.banners.isEmpty());
}

namespace {

// Counts the queued calls a port is sent: each one wakes the event loop through its own
// write to the wake-up descriptor.
struct QueuedCallCounter : QObject {
  int calls = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MetaCall) ++calls;
    return false;
  }
};

}  // namespace

TEST_F(PtyFixture, ArrivingBytesReachTheLinkWithoutAQueuedCall) {
  ASSERT_TRUE(sim.start(settings.path() + "/COM7"));
  QueuedCallCounter queued;
  port.installEventFilter(&queued);
  link.OpenComPort(7);
  ASSERT_TRUE(port.isOpen());
  ASSERT_TRUE(runUntil([&] { return host.replies.size() >= 3; }, 5000)) << "replies delivered as before";
  EXPECT_EQ(queued.calls, 0);
}
