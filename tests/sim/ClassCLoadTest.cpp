// The simulator's class C load: after "K:L," its blocks L carry the phase-angle groups, and
// the program's own decoders read them back as the load was set.
#include "sim/AnalyserSimulator.h"

#include "analyser/ClassCPhaseBlock.h"
#include "analyser/HarmonicsBlock.h"

#include <gtest/gtest.h>

namespace {

using sim::AnalyserSimulator;

// Each output the simulator makes overwrites `last`, so the fixture only ever sees the most recent
// frame, not a history of them.
struct ClassCLoadTest : ::testing::Test {
  AnalyserSimulator sim;
  QByteArray last;
  ClassCLoadTest() {
    sim.output = [this](const QByteArray& b) { last = b; };
  }
  // Advances the clock by one frame interval and returns whatever was emitted last; if nothing was
  // emitted, the previous frame comes back again.
  QByteArray nextFrame() {
    sim.advance(sim.frameInterval());
    return last;
  }
  // Takes the first kStatusColumns bytes, turns ';' into ',' so both separators count, and returns
  // 1-based field n; for n = 17 that is element 16, and an out-of-range n gives an empty array.
  static QByteArray field(const QByteArray& line, int n) {
    QByteArray status = line.left(AnalyserSimulator::kStatusColumns);
    status.replace(';', ',');
    return status.split(',').value(n - 1);
  }
};

TEST_F(ClassCLoadTest, BlocksCarryThePhaseGroupsWhileClassCByWaveformIsChosen) {
  sim::ClassCLoad load;
  load.verdicts = "100";
  sim.setClassCLoad(load);
  // "K:L,120" selects the L load with 120 as its value; field 19 then shows it as 0.1200 A, four
  // decimals.
  sim.receive("R:H;K:L,120;");
  const QByteArray line = nextFrame();
  EXPECT_TRUE(sim.classCByWaveform());
  EXPECT_EQ(line.at(2), '2') << "column 3";
  EXPECT_EQ(field(line, 17), QByteArray("L"));
  EXPECT_EQ(field(line, 19), QByteArray("0.1200")) << "the basis in A";
  EXPECT_EQ(field(line, 14), QByteArray("P7.10"));

  analyser::HarmonicsBlock harmonics;
  ASSERT_EQ(analyser::decodeHarmonicsBlock(line, harmonics), analyser::BlockLResult::Decoded);
  EXPECT_EQ(harmonics.texts[1][1], QString("75.000")) << "filtered order 3 in mA";
  EXPECT_EQ(harmonics.marks[0], '-') << "the analyser leaves these orders to the program";

  analyser::MeasurementModel m;
  analyser::storeClassCPhaseBlock(analyser::decodeClassCPhaseBlock(line), m);
  EXPECT_EQ(m.StartAngleLimitText, QString("60"));
  EXPECT_EQ(m.StartAngleFilteredText, QString("38.2"));
  EXPECT_EQ(m.PeakAngleWorstText, QString("64.3"));
  EXPECT_EQ(m.StopAngleAverageText, QString("151.4"));
  EXPECT_FALSE(m.StartAngleOk);
  EXPECT_TRUE(m.PeakAngleOk);
  EXPECT_TRUE(m.StopAngleOk);
  EXPECT_TRUE(line.endsWith("W100\r\n"));

  // Switching to "K:A" must clear the waveform choice at once: column 3 drops back from '2' to '0'
  // and field 17 follows the new letter.
  sim.receive("K:A;");
  const QByteArray plain = nextFrame();
  EXPECT_FALSE(sim.classCByWaveform());
  EXPECT_EQ(plain.at(2), '0');
  EXPECT_EQ(field(plain, 17), QByteArray("A"));
}

// With auto range '4', the same filtered order 3 reads 0.0750 rather than 75.000: amperes with
// four decimals instead of milliamperes with three.
TEST_F(ClassCLoadTest, HarmonicCurrentsInAmperesOnTheAmpereRanges) {
  sim.receive("R:H;K:L,0;");
  sim.setAutoRange('4');
  const QByteArray line = nextFrame();
  analyser::HarmonicsBlock harmonics;
  ASSERT_EQ(analyser::decodeHarmonicsBlock(line, harmonics), analyser::BlockLResult::Decoded);
  EXPECT_EQ(harmonics.texts[1][1], QString("0.0750"));
  // Field 12 only needs to match within 0.001, so small changes in its rounding still pass.
  EXPECT_NEAR(field(line, 12).toDouble(), 0.1084, 0.001);
}

}  // namespace
