// A recorded stream from the analyser simulator, decoded through framing and the reply
// processor, leaves the model as the last frames said.
#include "analyser/FakeReplyHost.h"
#include "analyser/ReplyFields.h"
#include "analyser/ReplyProcessor.h"
#include "link/ReplyFraming.h"
#include "sim/AnalyserSimulator.h"

#include <gtest/gtest.h>

// Two command strings go to the simulator with advances between them and 25 stray bytes injected,
// and every byte it outputs is collected into one stream.
TEST(RecordedStream, DecodesIntoTheModel) {
  sim::AnalyserSimulator analyser;
  QByteArray stream;
  analyser.output = [&](const QByteArray& bytes) { stream += bytes; };
  analyser.receive("R:R;R:W;");
  analyser.advance(2000);
  analyser.injectStrayBytes(25);
  analyser.receive("D:3;T:S;");
  analyser.advance(1000);
  ASSERT_GT(stream.size(), 4000);

  analyser::MeasurementModel model;
  testing_support::FakeReplyHost host;
  std::vector<QByteArray> sent, lines;
  host.onSend = [&](const QByteArray& c) { sent.push_back(c); };
  analyser::ReplyProcessor processor(model, host.hosts(), host);
  seriallink::ReplyFraming framing;
  // Bytes go to the framing in 700-byte chunks, so lines straddle chunk boundaries. Draining after
  // each chunk hands every complete line to the processor in arrival order.
  for (qsizetype i = 0; i < stream.size(); i += 700) {
    for (char c : stream.mid(i, 700)) framing.storeByte(std::uint8_t(c));
    framing.drain([&](const QByteArray& line) {
      lines.push_back(line);
      processor.ProcessAnalyserReply(line);
    });
  }

  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(model.FirmwareVersionText, QString("3.10"));
  EXPECT_EQ(host.caption(analyser::Caption::FirmwareVersion), QString("3.10"));
  // The model holds the last frame's fields.
  const QByteArray& last = lines.back();
  // The expected values come from re-splitting the last line. The mid(1) calls drop the leading
  // unit letter that the processor strips from fields 5 and 14.
  const analyser::ReplyFields fields(last);
  EXPECT_EQ(model.AnalyserStatus, fields.field(2));
  EXPECT_TRUE(model.AnalyserStatus.startsWith('T'));
  EXPECT_EQ(model.SupplyVoltageRmsText, fields.field(5).mid(1));
  EXPECT_EQ(model.LoadPowerText, fields.field(14).mid(1));
  EXPECT_EQ(model.FundamentalCurrentText, fields.field(12));
  // Both waveforms arrived; the samples are those of the latest blocks.
  int voltageNonZero = 0, currentNonZero = 0;
  for (int i = 0; i <= 300; ++i) {
    voltageNonZero += model.VoltageWaveform[std::size_t(i)] != 0;
    currentNonZero += model.CurrentWaveform[std::size_t(i)] != 0;
  }
  EXPECT_EQ(voltageNonZero, 301);
  EXPECT_EQ(currentNonZero, 301);
  EXPECT_GT(host.waveformDraws, 0);
  // On failure the message lists whatever banners were raised, so a parsing error caused by the
  // stray bytes is visible.
  EXPECT_TRUE(host.banners.isEmpty()) << host.banners.join(", ").toStdString();
  EXPECT_TRUE(host.caption(analyser::Caption::CountDown).endsWith("Seconds to Go."));
}
