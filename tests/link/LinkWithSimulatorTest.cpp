// The link against the analyser simulator on the fake port, in virtual time.
#include "analyser/FakeReplyHost.h"
#include "analyser/ReplyProcessor.h"
#include "link/LinkRig.h"
#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimulatedAnalyser.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

struct SimFixture : ::testing::Test, testing_support::LinkRig {
  sim::SimulatedAnalyser analyser{scheduler, port, 1};

  std::size_t linesWithBlock(char letter) const {
    std::size_t n = 0;
    for (const auto& l : host.replies) n += l.size() > 107 && l[107] == letter;
    return n;
  }
};

}  // namespace

TEST_F(SimFixture, FirmwareReplyThenWaveformFrames) {
  link.OpenComPort(1);
  scheduler.advance(1000);
  ASSERT_FALSE(host.replies.empty());
  EXPECT_EQ(host.replies.front(), QByteArray("!r,3.10\r\n"));
  EXPECT_TRUE(link.Connected);
  EXPECT_GT(linesWithBlock('V'), 0u);
  EXPECT_GT(linesWithBlock('I'), 0u);
  EXPECT_EQ((std::vector<QByteArray>{"R:R;", "R:W;"}), analyser.engine().commands());
}

TEST_F(SimFixture, NoiseFromTheAnalyserNeverCorruptsALine) {
  link.OpenComPort(1);
  scheduler.advance(500);
  auto& engine = analyser.engine();
  engine.injectStrayBytes(37);
  scheduler.advance(300);
  engine.injectHighBytes(500);
  scheduler.advance(300);
  engine.injectLongLine(100 * 1024);
  scheduler.advance(300);
  engine.injectUnterminatedLine();
  scheduler.advance(300);
  const auto before = host.replies.size();
  scheduler.advance(2000);
  EXPECT_GE(host.replies.size(), before + 6) << "frames keep coming after the noise";
  for (std::size_t i = before; i < host.replies.size(); ++i) {
    const QByteArray& l = host.replies[i];
    EXPECT_TRUE(l.startsWith("!D0,")) << i;
    EXPECT_EQ(l.size(), 411) << i;
  }
  EXPECT_LE(link.Framing.RxLine.size(), seriallink::ReplyFraming::kMaxLineLength);
}

TEST_F(SimFixture, ASilentAnalyserBringsTheNoResponseDialog) {
  analyser.engine().setSilent(true);
  link.OpenComPort(1);
  link.Comstimer().setEnabled(true);
  dialogs.answerNoResponse(testing_support::ScriptedDialogs::NoResponse::Retry, {},
                           [&] { analyser.engine().setSilent(false); });  // switched on while it is up
  scheduler.advance(6000);
  EXPECT_EQ(dialogs.noResponseShown.size(), 1) << "answers after the Retry keep the dialog away";
  EXPECT_TRUE(link.Connected);
}

TEST_F(SimFixture, UnpluggedAnalyserEndsTheLink) {
  link.OpenComPort(1);
  scheduler.advance(500);
  ASSERT_TRUE(link.Connected);
  analyser.hangUp();
  scheduler.advance(500);
  EXPECT_FALSE(link.Connected);
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(host.banners, QStringList{"No Connection"});
}

namespace {

// The link with the reply processor behind it, as in the program.
struct DecodingFixture : SimFixture {
  analyser::MeasurementModel model;
  testing_support::FakeReplyHost window;
  analyser::ReplyProcessor processor{model, window.hosts(), link};
  // Runs once while the next line is being decoded, as under a message box of its decoding.
  std::function<void()> whileNextLineDecodes;

  DecodingFixture() {
    host.onReply = [this](const QByteArray& line) {
      if (auto inside = std::exchange(whileNextLineDecodes, nullptr)) inside();
      processor.ProcessAnalyserReply(line);
    };
  }
};

enum class Leftover { HalfLine, StrayBytes, UnreadInRing };
enum class Opening { OpenComPort, Retry };

}  // namespace

// The cable is pulled with the framing holding part of the old analyser's stream; another
// analyser is plugged in and the port opened again: its firmware reply is read and checked.
TEST_F(DecodingFixture, AReopenedPortReadsTheNextAnalysersFirmwareReply) {
  struct Case {
    const char* name;
    Leftover leftover;
    Opening opening;
    const char* firmware;
    bool refused;
  };
  const Case cases[] = {
      {"half a line, Retry, 2.50", Leftover::HalfLine, Opening::Retry, "2.50", true},
      {"half a line, Retry, 3.20", Leftover::HalfLine, Opening::Retry, "3.20", false},
      {"half a line, opening (start-up, settings), 2.50", Leftover::HalfLine, Opening::OpenComPort, "2.50", true},
      {"stray bytes only, Retry, 2.50", Leftover::StrayBytes, Opening::Retry, "2.50", true},
      {"stray bytes only, opening, 3.20", Leftover::StrayBytes, Opening::OpenComPort, "3.20", false},
      {"unread lines in the ring, Retry under a decoding, 2.50", Leftover::UnreadInRing, Opening::Retry, "2.50", true},
      {"unread lines in the ring, opening under a decoding, 3.20", Leftover::UnreadInRing, Opening::OpenComPort, "3.20",
       false},
  };
  sim::StatusFields oldFields;
  oldFields.voltageRms = "V111.1";  // unlike any streamed frame
  const QByteArray oldFrame = sim::AnalyserSimulator::statusFrame(oldFields, 'V',
                                                                  sim::AnalyserSimulator::voltageSamples());
  const QByteArray halfFrame = oldFrame.left(60);
  const QByteArray strayBytes("\x01\x02xyz", 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh link on the first analyser, firmware 3.10, with the watchdog armed as at start-up.
    port.close();
    port.addDevice(1);
    host.replies.clear();
    window.information.clear();
    window.firmwareShownAtRefusal.clear();
    window.terminations = 0;
    dialogs.errors.clear();
    dialogs.unscripted = 0;
    analyser.engine().setFirmwareVersion("3.10");
    link.OpenComPort(1);
    link.Comstimer().setEnabled(true);
    scheduler.advance(1000);
    ASSERT_EQ(model.FirmwareVersionText.toStdString(), "3.10");
    ASSERT_EQ(window.caption(analyser::Caption::FirmwareVersion).toStdString(), "3.10");

    // The cable is pulled and the next analyser plugged in; the port is opened again.
    const QByteArray firmwareReply = "!r," + QByteArray(c.firmware) + "\r\n";
    const auto swapAnalyserAndReopen = [&] {
      analyser.hangUp();
      if (c.opening == Opening::Retry) {
        dialogs.answerNoResponse(testing_support::ScriptedDialogs::NoResponse::Retry, {}, [&] {
          port.addDevice(1);
          analyser.engine().setFirmwareVersion(c.firmware);
        });
        scheduler.advance(2500);  // the watchdog's dialog comes up
      } else {
        scheduler.advance(100);
        port.addDevice(1);
        analyser.engine().setFirmwareVersion(c.firmware);
        link.OpenComPort(1);
      }
      scheduler.advance(500);
    };
    switch (c.leftover) {
      case Leftover::HalfLine:
      case Leftover::StrayBytes: {
        const QByteArray& left = c.leftover == Leftover::HalfLine ? halfFrame : strayBytes;
        analyser.engine().injectRaw(left);
        scheduler.runPending();
        ASSERT_EQ(link.Framing.RxLine, left);
        swapAnalyserAndReopen();
        break;
      }
      case Leftover::UnreadInRing:
        // One event brings two whole frames and half a third; the swap happens while the
        // first is decoded, with the rest still in the ring.
        whileNextLineDecodes = [&] {
          EXPECT_NE(link.Framing.RxHead, link.Framing.RxTail) << "the ring holds the rest";
          swapAnalyserAndReopen();
        };
        analyser.engine().injectRaw(oldFrame + oldFrame + halfFrame);
        scheduler.runPending();
        ASSERT_FALSE(whileNextLineDecodes) << "the burst was decoded";
        break;
    }
    scheduler.advance(1000);

    EXPECT_EQ(std::count(host.replies.begin(), host.replies.end(), firmwareReply), 1) << "read alone, whole";
    EXPECT_EQ(model.FirmwareVersionText.toStdString(), c.firmware);
    EXPECT_EQ(model.FirmwareVersion, QString(c.firmware).toFloat());
    EXPECT_EQ(window.caption(analyser::Caption::FirmwareVersion).toStdString(), c.firmware)
        << "the window shows the new firmware";
    if (c.refused) {
      EXPECT_EQ(window.information.join(" | ").toStdString(),
                "Fimware version 3.00 or later is required for this version of Velmora");
      EXPECT_EQ(window.firmwareShownAtRefusal.join(" | ").toStdString(), c.firmware)
          << "the window behind the refusal names the firmware refused";
      EXPECT_EQ(window.terminations, 1);
    } else {
      EXPECT_TRUE(window.information.isEmpty()) << window.information.join(" | ").toStdString();
      EXPECT_EQ(window.terminations, 0);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(", ").toStdString();
    EXPECT_EQ(dialogs.unscripted, 0);
    EXPECT_TRUE(link.Connected);
    // Nothing of the old stream is decoded after the opening (only the line under which it
    // happened), and nothing of it ran into the new stream: every line is one reply.
    EXPECT_EQ(std::count(host.replies.begin(), host.replies.end(), oldFrame),
              c.leftover == Leftover::UnreadInRing ? 1 : 0);
    for (const QByteArray& l : host.replies) {
      EXPECT_TRUE(l == "!r,3.10\r\n" || l == firmwareReply || (l.startsWith("!D0,") && l.size() == 411))
          << l.left(80).toStdString();
    }
  }
}
