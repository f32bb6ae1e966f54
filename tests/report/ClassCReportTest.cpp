// The class C table of a harmonics report: 21 lines from the measurement start, text and
// CSV, copied from what the class C assessment left in the store.
#include "report/ClassCReport.h"

#include "analyser/ClassCAssessment.h"

#include <gtest/gtest.h>

namespace {

using analyser::MeasurementModel;
using report::ReportModel;
using report::writeClassCLines;

struct ClassCReport : ::testing::Test {
  MeasurementModel m;
  ReportModel r;

  ClassCReport() {
    m.CurrentRangeCode = "9";
    m.Extremes.LoadPowerMax = 7.1f;
    m.MaxFundamentalCurrent = 108.4f;
    // HarmonicTexts row 2 holds present values, row 3 averages and row 4 maxima. The order 3 line
    // shows 18.0, 17.5 and 20.04 (printed as 20.0). Column 1 is the fundamental.
    m.HarmonicTexts[2][1] = "108.0";
    m.TotalHarmonicCurrentText = "54.0";
    for (int n : {2, 3, 5, 7, 9, 11})
      for (int g = 2; g <= 4; ++g) m.HarmonicTexts[std::size_t(g)][std::size_t(n)] = "1.0";
    m.HarmonicTexts[2][3] = "18.0";
    m.HarmonicTexts[3][3] = "17.5";
    m.HarmonicTexts[4][3] = "20.04";
    m.StartAngleFilteredText = "38.2";
    m.StartAngleWorstText = "41.5";
    m.PeakAngleFilteredText = "62.1";
    m.PeakAngleWorstText = "64.3";
    m.StopAngleFilteredText = "151.6";
    m.StopAngleWorstText = "149.8";
    // StopAngleOk is not set here, and the expected conduction stop line reads FAIL.
    m.StartAngleOk = m.PeakAngleOk = true;
    m.PhaseVerdictsReceived = true;
    r.ReportMeasurementStart = 20;
    // The count must come through writeClassCLines unchanged; see the final check of the first
    // test.
    r.ReportLineCount = 20;
  }
  // Runs the assessment with the given basis text, then writes the table from what it left in the
  // store.
  void write(const char* basis = "100") {
    analyser::assessClassC(m, {false, basis, "5"}, true);
    writeClassCLines(m, r);
  }
  std::string text(int line) const { return r.ReportLines[std::size_t(line)].toStdString(); }
  std::string csv(int line) const { return r.CsvReportLines[std::size_t(line)].toStdString(); }
};

TEST_F(ClassCReport, LinesTwentyToFortyInTextAndCsv) {
  r.ReportLines[41] = "kept";
  write();
  // Summary lines; a line shorter than 12 is padded to 12.
  EXPECT_EQ(text(20), "Fundamental: 108.0mA , 108.4mA max=108.0% of basis");
  EXPECT_EQ(text(21), "Harmonics relative to basis of: 100 mA");
  EXPECT_EQ(text(22), "Maximum power:   7.1W");
  EXPECT_EQ(text(23), std::string(12, ' '));
  EXPECT_EQ(text(24), "Assessment by relative harmonics and THD = 50.0% (PASS)   Overall = PASS");
  for (int line : {20, 21, 22, 23, 24}) EXPECT_EQ(csv(line), text(line)) << line;
  EXPECT_EQ(text(25), "N    mA     %basis     Average     Max     Limit     %limit     Max     Assessment");
  EXPECT_EQ(csv(25), "Harmonic Number,ma,%Basis,Average,Max,Limit,%limit,Max,Assessment");
  // Order 3 of route A: the current padded to 9, the percentage of basis to 12, the others to 10.
  EXPECT_EQ(text(27), "3:18.0      18.0%       17.5%     20.0%    35%        50.0      57.3     PASS");
  EXPECT_EQ(csv(27), "3,18.0, 18.0%, 17.5%, 20.0%,35%, 50.0, 57.3,PASS");
  EXPECT_EQ(text(31), "11:1.0        1.0%        1.0%      1.0%    20%         5.0       5.0     PASS");
  EXPECT_EQ(csv(31), "11,1.0,  1.0%,  1.0%,  1.0%,20%,  5.0,  5.0,PASS");
  EXPECT_EQ(text(32), "");
  EXPECT_EQ(text(33), "Assessment by relative harmonics and phase angles: FAIL") << "conduction stop failed";
  EXPECT_EQ(csv(33), text(33));
  // With route B's 86%, the same readings give 17.5 / 86 = 20.3 and 20.04 / 86 = 23.3.
  EXPECT_EQ(text(34), "3:18.0      18.0%       17.5%     20.0%    86%        20.3      23.3     PASS");
  EXPECT_EQ(csv(35), "5,1.0,  1.0%,  1.0%,  1.0%,61%,  1.6,  1.6,PASS");
  EXPECT_EQ(text(36), "");
  EXPECT_EQ(text(37), "Waveform Phase Angles           Limit    Filtered    Worst    Assessment");
  EXPECT_EQ(csv(37), "Waveform Phase Angles,Limit,Filtered,Worst,Assessment");
  EXPECT_EQ(text(38), "Conduction start:                <=60    38.2      41.5      PASS");
  EXPECT_EQ(text(39), "            Peak:                <=65    62.1      64.3      PASS");
  EXPECT_EQ(text(40), " Conduction stop:                >=90    151.6      149.8      FAIL");
  EXPECT_EQ(csv(38), "Conduction start,<=60,38.2,41.5,PASS");
  EXPECT_EQ(csv(40), "Conduction stop,>=90,151.6,149.8,FAIL");
  EXPECT_EQ(text(41), "kept");
  EXPECT_EQ(r.ReportLineCount, 20) << "the table sets no count";
}

TEST_F(ClassCReport, CellsWithoutDataAreLoneDashesInTheirFields) {
  // A basis of "0" leaves every relative cell and the overall verdict as "-", but still shows the
  // limit.
  write("0");
  EXPECT_EQ(text(26), "2:1.0         -           -         -      5%           -         -      -");
  EXPECT_EQ(csv(26), "2,1.0,-,-,-,5%,-,-,-");
  EXPECT_EQ(text(24), "Assessment by relative harmonics and THD = 50.0% (PASS)   Overall = -");
  // After the results are cleared, the table is written again without a new assessment, so the
  // present currents become dashes too.
  m.clearClassCResults();
  writeClassCLines(m, r);
  EXPECT_EQ(text(33), "Assessment by relative harmonics and phase angles: -");
  EXPECT_EQ(text(38), "Conduction start:                <=60    -      -      -");
  EXPECT_EQ(csv(26), "2,-,-,-,-,5%,-,-,-") << "a cleared store carries nothing of the last test";
}

TEST_F(ClassCReport, ATableNearTheEndStopsAtTheLastLine) {
  r.ReportMeasurementStart = 70;
  write();
  EXPECT_EQ(text(75), "N    mA     %basis     Average     Max     Limit     %limit     Max     Assessment");
  EXPECT_EQ(text(80), "9:1.0        1.0%        1.0%      1.0%    20%         5.0       5.0     PASS")
      << "order 9 is line s+10";
}

}  // namespace
