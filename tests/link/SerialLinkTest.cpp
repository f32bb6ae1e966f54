/*
 * Drives SerialLink on the fake port and virtual clock: opening and failed openings, the
 * no-response watchdog with its Retry and Use Offline answers, framing of received bytes, decoding
 * errors, a vanishing device and shutdown. Each test checks what reached the port, the banners and
 * dialogs, and the link's flags. Commands go out only once some byte has arrived, so many tests
 * first call analyserSpeaks.
 */
#include "link/SerialLink.h"

#include "link/LinkRig.h"
#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

using NoResponse = testing_support::ScriptedDialogs::NoResponse;

namespace {

// Devices 1 and 2 exist on the fake port, so any other number, such as 7 or 9 below, finds no
// device.
struct LinkFixture : ::testing::Test, testing_support::LinkRig {

  LinkFixture() {
    port.addDevice(1);
    port.addDevice(2);
  }
  // Makes the analyser answer with one stray byte, which is all it takes to go live.
  void analyserSpeaks(const QByteArray& bytes = "x") {
    // runPending lets the link's data event handle the fed bytes before the test checks anything.
    port.feed(bytes);
    scheduler.runPending();
  }
};

}  // namespace

TEST_F(LinkFixture, OpeningWritesTheFirmwareRequestsStraightToThePort) {
  link.OpenComPort(2);
  EXPECT_EQ(scheduler.nowMs(), 4 * platform::kTickMs) << "two ticks after closing, two after the probe";
  EXPECT_TRUE(port.isOpen());
  EXPECT_EQ(port.comNumber(), 2);
  EXPECT_EQ(link.ComPortNumber, 2);
  EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;")) << "written although the analyser never answered";
  EXPECT_FALSE(link.Connected) << "only received data sets the flag";
  EXPECT_TRUE(host.banners.isEmpty());
}

TEST_F(LinkFixture, FailedOpeningsTellWhyAndClearTheLink) {
  struct Case {
    const char* name;
    int port;
    bool held;
    bool openFails;
    const char* banner;
    int numberAfter;
  };
  // Only a device that exists and is free but fails to open leaves ComPortNumber at the new number
  // 2; a missing or held device keeps the previous 1. Each case first brings the link live on port
  // 1, so the checks show the old link torn down.
  const Case cases[] = {
      {"no such device", 7, false, false, "No Port", 1},
      {"held by another program", 2, true, false, "No Port", 1},
      {"device will not open", 2, false, true, "No Connection", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    link.OpenComPort(1);
    analyserSpeaks();
    ASSERT_TRUE(link.Connected);
    port.setHeldByOther(c.port, c.held);
    port.setOpenFails(c.openFails);
    host.banners.clear();
    port.takeWritten();

    link.OpenComPort(std::uint8_t(c.port));
    EXPECT_FALSE(link.Connected);
    EXPECT_FALSE(port.isOpen()) << "the old port stays closed";
    EXPECT_EQ(host.banners, QStringList{c.banner});
    EXPECT_EQ(link.ComPortNumber, c.numberAfter);
    EXPECT_TRUE(port.takeWritten().isEmpty());

    port.setHeldByOther(c.port, false);
    port.setOpenFails(false);
  }
}

TEST_F(LinkFixture, ReopeningALivePortKeepsTheLinkLive) {
  link.OpenComPort(1);
  analyserSpeaks();
  port.takeWritten();
  link.OpenComPort(1);
  EXPECT_TRUE(link.Connected);
  EXPECT_EQ(port.openCount(), 2);
  EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;"));
}

TEST_F(LinkFixture, CommandsAreDroppedUntilTheFirstByteArrives) {
  link.OpenComPort(1);
  port.takeWritten();
  const auto before = scheduler.nowMs();
  link.SendCommand("T:S;");
  EXPECT_TRUE(port.takeWritten().isEmpty());
  EXPECT_FALSE(link.Comstimer().enabled());
  EXPECT_EQ(scheduler.nowMs(), before) << "a dropped command does not wait";

  analyserSpeaks("\x80");  // even a stray byte makes the link live
  ASSERT_TRUE(link.Connected);
  link.SendCommand("K:C,0,0;");
  EXPECT_EQ(port.takeWritten(), QByteArray("K:C,0,0;")) << "sent unchanged, nothing appended";
  EXPECT_TRUE(link.Comstimer().enabled()) << "every command arms the watchdog";
  // A sent command costs exactly one tick of virtual time; the dropped one before cost none.
  EXPECT_EQ(scheduler.nowMs(), before + platform::kTickMs);
}

TEST_F(LinkFixture, WatchdogAsksAgainTwoSecondsAfterEachRetry) {
  link.OpenComPort(1);
  port.takeWritten();
  std::vector<std::int64_t> shownAt;
  const auto note = [&] { shownAt.push_back(scheduler.nowMs()); };
  dialogs.answerNoResponse(NoResponse::Retry, {}, note);
  dialogs.answerNoResponse(NoResponse::Retry, {}, note);
  dialogs.answerNoResponse(NoResponse::UseOffline, {}, note);
  const auto armedAt = scheduler.nowMs();
  link.Comstimer().setEnabled(true);
  scheduler.advance(20000);

  ASSERT_EQ(shownAt.size(), 3u);
  EXPECT_EQ(shownAt[0], armedAt + 2000);
  // Retry reopens the port (four ticks) and then re-arms the watchdog.
  EXPECT_EQ(shownAt[1], shownAt[0] + 4 * platform::kTickMs + 2000);
  EXPECT_EQ(shownAt[2], shownAt[1] + 4 * platform::kTickMs + 2000);
  EXPECT_EQ(dialogs.noResponseShown, (QStringList{"1", "1", "1"}));
  // Each Retry writes the two opening requests followed by "H:1;R:W;", so two Retries give this
  // string twice, and each resets the measurement mode once.
  EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;H:1;R:W;R:R;R:W;H:1;R:W;"));
  EXPECT_EQ(host.modeResets, 2);
  // Use Offline alone shows a banner; the two Retries showed none.
  EXPECT_EQ(host.banners, QStringList{"Not Connected."});
  EXPECT_FALSE(link.Comstimer().enabled()) << "Use Offline leaves the watchdog off";
  EXPECT_EQ(dialogs.unscripted, 0);
}

TEST_F(LinkFixture, WatchdogStaysQuietOnceTheAnalyserAnswered) {
  link.OpenComPort(1);
  link.Comstimer().setEnabled(true);
  scheduler.advance(1000);
  analyserSpeaks();
  scheduler.advance(10000);
  EXPECT_TRUE(dialogs.noResponseShown.isEmpty());
  EXPECT_TRUE(link.Comstimer().enabled()) << "it keeps running and does nothing";
}

TEST_F(LinkFixture, ACommandDoesNotRestartTheWatchdogInterval) {
  link.OpenComPort(1);
  analyserSpeaks();
  const auto start = scheduler.nowMs();
  link.SendCommand("R:H;");  // arms it
  scheduler.advance(1500 - platform::kTickMs);
  link.useOfflineClick();  // the link goes quiet
  std::int64_t shownAt = -1;
  dialogs.answerNoResponse(NoResponse::UseOffline, {}, [&] { shownAt = scheduler.nowMs(); });
  link.Comstimer().setEnabled(true);  // already running: keeps its phase
  scheduler.advance(3000);
  // The dialog fires 2000 ms after SendCommand armed the watchdog at start; had the second
  // setEnabled at start + 1500 restarted it, the dialog would come at start + 3500.
  EXPECT_EQ(shownAt, start + 2000);
}

TEST_F(LinkFixture, UseOfflineSilencesTheLinkUntilTheNextByte) {
  link.OpenComPort(1);
  analyserSpeaks();
  port.takeWritten();
  link.useOfflineClick();
  EXPECT_EQ(host.banners, QStringList{"Not Connected."});
  // Use Offline clears the live state, so this send is dropped like one before the first byte.
  link.SendCommand("R:H;");
  EXPECT_TRUE(port.takeWritten().isEmpty());
  analyserSpeaks();
  link.SendCommand("R:H;");
  EXPECT_EQ(port.takeWritten(), QByteArray("R:H;"));
}

TEST_F(LinkFixture, RetryNeedsAPortNumberWithNonZeroLowByte) {
  struct Case {
    const char* text;
    bool valid;
    int opened;
  };
  // The text's low byte must be non-zero: 256 and 512 are 0x100 and 0x200, low byte 0, so invalid;
  // 257 is 0x101 and opens port 1; "$102" reads as hexadecimal 0x102, low byte 2, and opens port
  // 2.
  const Case cases[] = {
      {"", false, 0},    {"abc", false, 0}, {"0", false, 0},  {"256", false, 0},
      {"512", false, 0}, {"2", true, 2},    {"257", true, 1}, {"$102", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs.warnings.clear();
    host.modeResets = 0;
    port.close();
    port.takeWritten();
    link.retryClick(c.text);
    if (c.valid) {
      EXPECT_TRUE(dialogs.warnings.isEmpty());
      EXPECT_EQ(port.comNumber(), c.opened);
      EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;H:1;R:W;"));
      EXPECT_EQ(host.modeResets, 1);
    } else {
      EXPECT_EQ(dialogs.warnings, QStringList{"Invalid Port Number"});
      EXPECT_FALSE(port.isOpen());
      EXPECT_EQ(host.modeResets, 0);
    }
  }
}

TEST_F(LinkFixture, RetryOnAPortThatWillNotOpenStillResetsTheMode) {
  // Port 9 has no device: the open fails with "No Port" and writes nothing, yet the mode is reset
  // and no error box appears.
  link.retryClick("9");
  EXPECT_EQ(host.banners, QStringList{"No Port"});
  EXPECT_TRUE(port.takeWritten().isEmpty());
  EXPECT_EQ(host.modeResets, 1);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(LinkFixture, WatchdogDoesNotOpenASecondDialog) {
  link.OpenComPort(1);
  link.Comstimer().setEnabled(true);
  // The Re-Connect menu opens the dialog; the user leaves it open for five seconds.
  dialogs.answerNoResponse(NoResponse::UseOffline, {}, [&] { scheduler.advance(5000); });
  // The scripted answer advances five seconds inside the open dialog; with the watchdog enabled
  // and nothing received, only one dialog is shown, so the watchdog does not open another while
  // one is up.
  link.showNoResponseDialog();
  EXPECT_EQ(dialogs.noResponseShown.size(), 1);
  EXPECT_FALSE(link.noResponseDialogOpen());
}

TEST_F(LinkFixture, ReceivedBytesGoLiveAndComeOutAsLines) {
  link.OpenComPort(1);
  // One event brings a whole reply, two stray bytes and the start of a short line; the eight
  // leftover bytes stay in the framing because they are no more than ten.
  analyserSpeaks("!r,3.10\r\n\x01\x02!F,0,0");
  EXPECT_TRUE(link.Connected);
  ASSERT_EQ(host.replies.size(), 1u);
  EXPECT_EQ(host.replies[0], QByteArray("!r,3.10\r\n"));
  EXPECT_EQ(link.Framing.RxLine, QByteArray("\x01\x02!F,0,0"));
  // A short line behind stray bytes waits for the next line to push them out.
  analyserSpeaks("\r\n!W,0,0,V230.0\r\n");
  ASSERT_EQ(host.replies.size(), 2u);
  // The LF after "!F,0,0" ended nothing while \x01\x02 led the buffer; once it grew past ten they
  // were dropped, and the next LF closed both lines as one.
  EXPECT_EQ(host.replies[1], QByteArray("!F,0,0\r\n!W,0,0,V230.0\r\n"));
}

TEST_F(LinkFixture, OverrunShowsBufferFull) {
  link.OpenComPort(1);
  // 5000 bytes in a single event overrun the ring, which the host sees as one "Buffer Full"
  // banner.
  analyserSpeaks(QByteArray(5000, 'q'));
  EXPECT_EQ(host.banners, QStringList{"Buffer Full"});
}

TEST_F(LinkFixture, ADecodingErrorEndsWithTheErrorBoxAndTheNextLineDecodes) {
  link.OpenComPort(1);
  host.onReply = [](const QByteArray& line) {
    if (line.startsWith("!bad")) throw std::runtime_error("'x' is not a valid floating point value");
  };
  analyserSpeaks("!bad,x\r\n");
  analyserSpeaks("!good,1\r\n");
  EXPECT_EQ(dialogs.errors, QStringList{"'x' is not a valid floating point value"});
  // The failing line is still recorded by the fake host before onReply throws, hence two replies;
  // the exception's text becomes the error box's message.
  ASSERT_EQ(host.replies.size(), 2u);
  EXPECT_EQ(host.replies[1], QByteArray("!good,1\r\n"));
}

TEST_F(LinkFixture, ALineArrivingWhileAnotherIsDecodedFollowsItOnce) {
  link.OpenComPort(1);
  port.takeWritten();
  host.onReply = [&](const QByteArray& line) {
    if (line.startsWith("!one")) {
      scheduler.postAt(scheduler.nowMs() + 10, [&] { port.feed("!two\r\n!thr"); });
      link.SendCommand("R:H;");  // its tick wait lets the next event in
    }
  };
  analyserSpeaks("!one\r\n");
  analyserSpeaks("ee\r\n");
  // The nested event hands over "!two" right after "!one"; "!thr" waits in the framing until the
  // next event's "ee\r\n" completes "!three".
  ASSERT_EQ(host.replies.size(), 3u);
  EXPECT_EQ(host.replies[0], QByteArray("!one\r\n"));
  EXPECT_EQ(host.replies[1], QByteArray("!two\r\n"));
  EXPECT_EQ(host.replies[2], QByteArray("!three\r\n"));
}

TEST_F(LinkFixture, AVanishingDeviceClosesThePortAndClearsTheLink) {
  link.OpenComPort(1);
  analyserSpeaks();
  port.hangUp();
  scheduler.runPending();
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(link.Connected);
  EXPECT_EQ(host.banners, QStringList{"No Connection"});
  port.takeWritten();
  link.SendCommand("T:F;");
  EXPECT_TRUE(port.takeWritten().isEmpty());
}

TEST_F(LinkFixture, WhileADecodingErrorBoxIsOpenBadLinesAreDroppedAndGoodOnesDecoded) {
  link.OpenComPort(1);
  host.onReply = [](const QByteArray& line) {
    if (line.startsWith("!bad")) throw std::runtime_error("'x' is not a valid floating point value");
  };
  // A noisy line: frames keep failing while the first box is still open.
  dialogs.whileErrorOpen = [&] {
    for (int i = 0; i < 20; ++i) {
      scheduler.postAt(scheduler.nowMs() + 100 * i, [&, i] { port.feed(i % 4 == 3 ? "!good\r\n" : "!bad,x\r\n"); });
    }
    scheduler.advance(3000);
  };
  analyserSpeaks("!bad,x\r\n");
  EXPECT_EQ(dialogs.errors.size(), 1) << "one box at a time";
  const auto good = std::count(host.replies.begin(), host.replies.end(), QByteArray("!good\r\n"));
  EXPECT_EQ(good, 5) << "good lines decode under the open box";
  analyserSpeaks("!bad,x\r\n");
  EXPECT_EQ(dialogs.errors.size(), 2) << "once the box is closed the next error shows again";
}

TEST_F(LinkFixture, OnceClosingOnlyTheGoodbyeGoesOut) {
  link.OpenComPort(1);
  analyserSpeaks();
  port.takeWritten();
  // From here SendCommand and PutString throw platform::Closing, received bytes are not decoded,
  // and only sendClosingCommands still writes before closing the port.
  scheduler.beginClosing();
  EXPECT_THROW(link.SendCommand("R:H;"), platform::Closing);
  EXPECT_THROW(link.PutString("H:1;"), platform::Closing);
  port.feed("!late\r\n");  // what arrives now is dropped, not decoded
  link.sendClosingCommands();
  EXPECT_EQ(port.takeWritten(), QByteArray("T:F;M:L;"));
  EXPECT_FALSE(port.isOpen());
  EXPECT_TRUE(host.replies.empty());
}
