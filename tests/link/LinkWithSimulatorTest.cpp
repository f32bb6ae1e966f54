// The link against the analyser simulator on the fake port, in virtual time.
#include "link/LinkRig.h"
#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimulatedAnalyser.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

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
  EXPECT_LE(link.Framing.RxLine.size(), analyser::ReplyFraming::kMaxLineLength);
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
