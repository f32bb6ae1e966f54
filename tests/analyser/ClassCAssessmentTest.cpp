// The class C assessment by waveform: the relative-harmonics rows of both routes, the THD,
// the phase-angle verdicts and the summary lines, worked out from the model and the
// harmonics panel's settings.
#include "analyser/ClassCAssessment.h"

#include "platform/ConversionError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using analyser::assessClassC;
using analyser::ClassCSettings;
using analyser::ClassCStore;
using analyser::MeasurementModel;

// A load on a milliampere range at 10 W, basis 100 mA, threshold 5 W: every row passes, the
// THD is 50 % and the analyser passed the three phase angles.
struct ClassCAssessment : ::testing::Test {
  MeasurementModel m;
  ClassCSettings settings{false, "100", "5"};

  ClassCAssessment() {
    m.CurrentRangeCode = "9";
    m.VoltageRangeCode = "1";
    m.Extremes.LoadPowerMax = 10.0f;
    m.HarmonicTexts[2][1] = "100.0";
    m.TotalHarmonicCurrentText = "50.0";
    m.MaxFundamentalCurrent = 101.5f;
    for (int n : {2, 3, 5, 7, 9, 11}) setHarmonic(n, "1.0");
    m.StartAngleFilteredText = "38.2";
    m.StartAngleWorstText = "41.5";
    m.PeakAngleFilteredText = "62.1";
    m.PeakAngleWorstText = "64.3";
    m.StopAngleFilteredText = "151.6";
    m.StopAngleWorstText = "149.8";
    m.StartAngleOk = m.PeakAngleOk = m.StopAngleOk = true;
    m.PhaseVerdictsReceived = true;
  }
  void setHarmonic(int n, const QString& filtered, const QString& average = {}, const QString& maximum = {}) {
    m.HarmonicTexts[2][std::size_t(n)] = filtered;
    m.HarmonicTexts[3][std::size_t(n)] = average.isNull() ? filtered : average;
    m.HarmonicTexts[4][std::size_t(n)] = maximum.isNull() ? filtered : maximum;
  }
  const ClassCStore& assess(bool inView = true) {
    assessClassC(m, settings, inView);
    return m.ClassC;
  }
  QString cell(int column, int row) const { return m.ClassC.ClassCCellTexts[std::size_t(column)][std::size_t(row)]; }
};

TEST_F(ClassCAssessment, RowVerdictsByTheDisplayedPercentagesAndThePowerThreshold) {
  // Row 1 is order 2 (limit 5 %), row 2 order 3 (35 %), row 8 route B's order 5 (61 %).
  struct Case {
    const char* what;
    int order;
    const char* average;
    const char* maximum;
    float power;
    const char* threshold;
    int row;
    const char* verdict;
  };
  const Case cases[] = {
      {"4.96 % shows as 5.0 and is not below 5", 2, "4.96", "4.96", 10.0f, "5", 1, "FAIL"},
      {"4.94 % shows as 4.9", 2, "4.94", "4.94", 10.0f, "5", 1, "PASS"},
      {"maximum 52.5 % is 1.5 times 35", 3, "30", "52.5", 10.0f, "5", 2, "FAIL"},
      {"maximum 52.4 % with the average below", 3, "30", "52.4", 10.0f, "5", 2, "PASS"},
      {"maximum 52.44 % shows as 52.4", 3, "30", "52.44", 10.0f, "5", 2, "PASS"},
      {"average at the limit", 3, "35", "40", 10.0f, "5", 2, "FAIL"},
      {"power equal to the threshold applies the limits", 3, "40", "40", 5.0f, "5", 2, "FAIL"},
      {"power below the threshold passes whatever", 3, "90", "99", 4.99f, "5", 2, "PASS"},
      {"threshold 0 always applies", 2, "9", "9", 0.0f, "0", 1, "FAIL"},
      {"an empty threshold lets the limits apply", 2, "9", "9", 1.0f, "", 1, "FAIL"},
      {"a threshold that is no number lets the limits apply", 2, "9", "9", 1.0f, "abc", 1, "FAIL"},
      {"route B order 5 at 61 %", 5, "61", "61", 10.0f, "5", 8, "FAIL"},
      {"route B order 5 at 60.9 %", 5, "60.9", "60.9", 10.0f, "5", 8, "PASS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setHarmonic(c.order, "1.0", c.average, c.maximum);
    m.Extremes.LoadPowerMax = c.power;
    settings.noLimitsBelowWatts = c.threshold;
    const ClassCStore& s = assess();
    const QString verdict = c.row <= 6 ? s.ClassCRowVerdicts[std::size_t(c.row)] : s.PhaseVerdicts[2];
    EXPECT_EQ(verdict, QString(c.verdict));
    if (c.row <= 6) {
      EXPECT_EQ(s.RelativeHarmonicsVerdict, QString(c.verdict));
    }
    setHarmonic(c.order, "1.0");
  }
}

TEST_F(ClassCAssessment, CellsOfARow) {
  setHarmonic(3, "18.0", "17.5", "20.04");
  const ClassCStore& s = assess();
  const int row = 2;  // order 3, route A
  EXPECT_EQ(cell(ClassCStore::Current, row), QString("18.0"));
  EXPECT_EQ(cell(ClassCStore::Filtered, row), QString(" 18.0%"));
  EXPECT_EQ(cell(ClassCStore::Average, row), QString(" 17.5%"));
  EXPECT_EQ(cell(ClassCStore::Maximum, row), QString(" 20.0%"));
  EXPECT_EQ(cell(ClassCStore::Limit, row), QString("35%"));
  EXPECT_EQ(cell(ClassCStore::AverageOfLimit, row), QString(" 50.0")) << "no % sign";
  EXPECT_EQ(cell(ClassCStore::MaximumOfLimit, row), QString(" 57.3"));
  EXPECT_FLOAT_EQ(s.ClassCCellValues[ClassCStore::Maximum][row], 20.04f) << "unrounded";
  EXPECT_EQ(cell(ClassCStore::AverageOfLimit, 8), QString("  1.6")) << "route B: 1 % of 61 %";
  EXPECT_EQ(s.ClassCRowVerdicts[row], QString("PASS"));
}

TEST_F(ClassCAssessment, CurrentsAndBasisInOneUnitAndPowerInWatts) {
  // On range "3" the harmonic currents come in amperes and the power in kW: the typed basis
  // of 1000 mA is 1 A, and 0.004 kW is 4 W, below the 5 W threshold.
  m.CurrentRangeCode = "3";
  settings.basisMilliamps = "1000";
  setHarmonic(2, "0.0400", "0.0496", "0.0496");
  m.Extremes.LoadPowerMax = 0.006f;
  assess();
  EXPECT_EQ(cell(ClassCStore::Average, 1), QString("  5.0%"));
  EXPECT_EQ(m.ClassC.ClassCRowVerdicts[1], QString("FAIL")) << "6 W is above the threshold";
  EXPECT_EQ(m.ClassC.MaximumPowerText, QString("Maximum power:   6.0W"));
  m.Extremes.LoadPowerMax = 0.004f;
  assess();
  EXPECT_EQ(m.ClassC.ClassCRowVerdicts[1], QString("PASS"));
}

TEST_F(ClassCAssessment, NoPassWithoutABasis) {
  for (const char* basis : {"0", "", "-5", "abc", "nan"}) {
    SCOPED_TRACE(basis);
    settings.basisMilliamps = basis;
    const ClassCStore& s = assess();
    for (int row = 1; row <= analyser::kClassCRowCount; ++row) {
      for (int col = ClassCStore::Filtered; col <= ClassCStore::kColumns; ++col)
        if (col != ClassCStore::Limit) {
          EXPECT_EQ(cell(col, row), QString("-")) << col << "," << row;
        }
      EXPECT_EQ(cell(ClassCStore::Current, row), QString("1.0")) << "the current itself is still shown";
    }
    EXPECT_EQ(s.ClassCRowVerdicts[1], QString());
    EXPECT_EQ(s.RelativeHarmonicsVerdict, QString());
    EXPECT_EQ(m.OverallVerdictA, QString()) << "not PASS";
    EXPECT_EQ(m.OverallVerdictB, QString()) << "not PASS";
    EXPECT_EQ(s.ThdAssessmentText, QString("Assessment by relative harmonics and THD = 50.0% (PASS)   Overall = -"));
    EXPECT_FALSE(s.FundamentalSummaryText.contains("basis")) << s.FundamentalSummaryText.toStdString();
  }
}

TEST_F(ClassCAssessment, AutomaticBasisIsThePresentFundamentalInTheRowsAndTheBasisLine) {
  settings = {true, "0", "5"};
  m.HarmonicTexts[2][1] = "50.0";
  setHarmonic(3, "10", "10", "10");
  const ClassCStore& s = assess();
  EXPECT_EQ(cell(ClassCStore::Average, 2), QString(" 20.0%"));
  EXPECT_EQ(s.BasisText, QString("Harmonics relative to basis of: 50.0 mA"));
  EXPECT_EQ(s.FundamentalSummaryText, QString("Fundamental: 50.0mA , 101.5mA max")) << "no percentage of basis";

  m.CurrentRangeCode = "3";  // in amperes: the basis line still says mA
  m.HarmonicTexts[2][1] = "1.2345";
  assess();
  EXPECT_EQ(s.BasisText, QString("Harmonics relative to basis of: 1,235.0 mA"));

  settings = {false, "100", "5"};
  m.CurrentRangeCode = "9";
  m.HarmonicTexts[2][1] = "50.0";
  assess();
  EXPECT_EQ(s.BasisText, QString("Harmonics relative to basis of: 100 mA")) << "as typed";
  EXPECT_EQ(s.FundamentalSummaryText, QString("Fundamental: 50.0mA , 101.5mA max= 50.0% of basis"));
}

TEST_F(ClassCAssessment, AnAutomaticBasisTooLargeForMilliamperes) {
  // The reply fuzzer's input: class C by waveform on range "2", a fundamental of 3.0e38 A. The
  // basis holds as a float in A but not in mA; the line says so instead of counting digits.
  settings = {true, "0", "5"};
  m.CurrentRangeCode = "2";
  m.HarmonicTexts[2][1] = "3.0e38";
  const ClassCStore& s = assess();
  EXPECT_EQ(s.BasisText, QString("Harmonics relative to basis of: INF mA"));
  EXPECT_EQ(cell(ClassCStore::Average, 2), QString("  0.0%"));
}

TEST_F(ClassCAssessment, ThdRuleAndOverallVerdictA) {
  struct Case {
    const char* what;
    const char* fundamental;
    const char* total;
    float power;
    const char* rowAverage;  // order 2
    const char* thdText;
    const char* verdictA;
  };
  const Case cases[] = {
      {"THD of exactly 70.0 fails", "100", "70", 10.0f, "1", "Assessment by relative harmonics and THD = 70.0% (FAIL)",
       "FAIL"},
      {"THD just below 70", "100", "69.9", 10.0f, "1", "Assessment by relative harmonics and THD = 69.9% (PASS)",
       "PASS"},
      {"below the threshold the THD passes", "100", "95", 4.0f, "1",
       "Assessment by relative harmonics and THD = 95.0% (PASS)", "PASS"},
      {"a failing row fails route A", "100", "50", 10.0f, "6",
       "Assessment by relative harmonics and THD = 50.0% (PASS)", "FAIL"},
      {"a fundamental of 0: THD 0, no verdict", "0", "50", 10.0f, "1",
       "Assessment by relative harmonics and THD = 0.0% (-)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.HarmonicTexts[2][1] = c.fundamental;
    m.TotalHarmonicCurrentText = c.total;
    m.Extremes.LoadPowerMax = c.power;
    setHarmonic(2, "1", c.rowAverage, c.rowAverage);
    const ClassCStore& s = assess();
    const QString overall = QString(c.verdictA).isEmpty() ? QString("-") : QString(c.verdictA);
    EXPECT_EQ(s.ThdAssessmentText, QString(c.thdText) + "   Overall = " + overall);
    EXPECT_EQ(m.OverallVerdictA, QString(c.verdictA));
  }
}

// The analyser's fundamental and total harmonic current are read strictly: a text that is not
// a number ends the decoding of the reply with the standard error box before anything changes,
// so no THD is shown that was never measured and no row under another block's verdicts.
TEST_F(ClassCAssessment, AThdReadingThatIsNoNumberEndsTheStepBeforeAnythingChanges) {
  setHarmonic(2, "1", "6", "6");  // a block whose order 2 fails
  assess();
  ASSERT_EQ(m.OverallVerdictA, QString("FAIL"));
  const ClassCStore before = m.ClassC;
  const QString overallB = m.OverallVerdictB;
  setHarmonic(2, "1");  // the next block's rows all pass, its phase angles do not
  m.StartAngleOk = false;
  m.StartAngleFilteredText = "70.0";
  struct Case {
    const char* fundamental;
    const char* total;
  };
  for (const Case& c : {Case{"x", "50"}, Case{"100", "abc"}, Case{"", "50"}, Case{"100", ""}}) {
    SCOPED_TRACE(std::string(c.fundamental) + " / " + c.total);
    m.HarmonicTexts[2][1] = c.fundamental;
    m.TotalHarmonicCurrentText = c.total;
    for (const bool inView : {true, false}) {
      EXPECT_THROW(assess(inView), platform::ConversionError);
      EXPECT_TRUE(m.ClassC == before) << "cells, verdicts and summary lines all as the last block left them";
      EXPECT_EQ(m.OverallVerdictA, QString("FAIL"));
      EXPECT_EQ(m.OverallVerdictB, overallB);
    }
  }
  m.HarmonicTexts[2][1] = "0";
  m.TotalHarmonicCurrentText = "x";
  EXPECT_NO_THROW(assess()) << "a fundamental of 0 divides nothing";
  EXPECT_EQ(m.ClassC.ClassCRowVerdicts[1], QString("PASS"));
}

// Readings that lie exactly on a limit are judged on it: each reading is divided at full
// precision and the percentage rounded once to the 32-bit float the program keeps.
TEST_F(ClassCAssessment, ReadingsExactlyOnALimitAreJudgedOnIt) {
  // Every fundamental from 50.0 to 150.0 mA with a total harmonic current of exactly 70 % of
  // it: rounding the two readings to 32-bit floats first put dozens of them below 70.
  for (int tenths = 500; tenths <= 1500; ++tenths) {
    const QString fundamental = QString::number(tenths / 10) + "." + QString::number(tenths % 10);
    const int hundredths = tenths * 7;  // 70 % of the fundamental, in hundredths of a mA
    const QString total = QString::number(hundredths / 100) + "." +
                          QString("%1").arg(hundredths % 100, 2, 10, QChar('0'));
    m.HarmonicTexts[2][1] = fundamental;
    m.TotalHarmonicCurrentText = total;
    assess();
    ASSERT_EQ(m.ClassC.ThdVerdict, QString("FAIL")) << total.toStdString() << " of " << fundamental.toStdString();
    ASSERT_TRUE(m.ClassC.ThdAssessmentText.contains("THD = 70.0% (FAIL)")) << m.ClassC.ThdAssessmentText.toStdString();
  }

  // 44.94 mA on a basis of 120 mA is exactly 37.45 %: shown 37.5, at 1.5 times the limit 25.
  struct Case {
    const char* what;
    bool automatic;
    int order, row;
    const char* shown;
    const char* verdict;
  };
  const Case cases[] = {
      {"order 5, typed basis", false, 5, 3, " 37.5%", "FAIL"},
      {"order 5, automatic basis", true, 5, 3, " 37.5%", "FAIL"},
      {"order 7, automatic basis", true, 7, 4, " 37.5%", "PASS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings = {c.automatic, "120", "5"};
    m.HarmonicTexts[2][1] = "120";
    m.TotalHarmonicCurrentText = "12";
    for (int n : {2, 3, 5, 7, 9, 11}) setHarmonic(n, "1.0");
    setHarmonic(c.order, "1.0", "1.0", "44.94");
    assess();
    EXPECT_EQ(cell(ClassCStore::Maximum, c.row), QString(c.shown));
    EXPECT_EQ(m.ClassC.ClassCRowVerdicts[std::size_t(c.row)], QString(c.verdict));
  }
}

// A block without phase data still carries the harmonic currents: the tables judge them and
// the basis line names the basis; the THD and the summary wait for phase data.
TEST_F(ClassCAssessment, WithoutPhaseDataTheTablesAreJudgedAlone) {
  setHarmonic(2, "4.90");
  analyser::assessClassCTables(m, settings);
  EXPECT_EQ(cell(ClassCStore::Current, 1), QString("4.90"));
  EXPECT_EQ(cell(ClassCStore::Filtered, 1), QString("  4.9%"));
  EXPECT_EQ(m.ClassC.ClassCRowVerdicts[1], QString("PASS"));
  EXPECT_EQ(m.ClassC.BasisText, QString("Harmonics relative to basis of: 100 mA"));
  EXPECT_TRUE(m.ClassC.ThdAssessmentText.isEmpty());
  EXPECT_TRUE(m.OverallVerdictA.isEmpty());
  m.TotalHarmonicCurrentText = "x";
  EXPECT_NO_THROW(analyser::assessClassCTables(m, settings)) << "the THD readings are not read";
}

TEST_F(ClassCAssessment, PhaseVerdictsAndOverallVerdictB) {
  m.StartAngleOk = false;
  const ClassCStore& s = assess();
  EXPECT_EQ(s.PhaseVerdicts[3], QString("FAIL"));
  EXPECT_EQ(s.PhaseVerdicts[4], QString("PASS"));
  EXPECT_EQ(s.PhaseVerdicts[5], QString("PASS"));
  EXPECT_EQ(s.PhaseAngleCells[1], QString("38.2"));
  EXPECT_EQ(s.PhaseAngleCells[6], QString("149.8"));
  EXPECT_EQ(m.OverallVerdictB, QString("FAIL"));
  EXPECT_EQ(s.PhaseAssessmentText, QString("Assessment by relative harmonics and phase angles:  Overall FAIL"));
  EXPECT_EQ(m.StartAngleLimitText, QString("<=60"));
  EXPECT_EQ(m.StopAngleLimitText, QString(">=90"));

  m.StartAngleOk = true;
  assess();
  EXPECT_EQ(m.OverallVerdictB, QString("PASS"));

  setHarmonic(3, "1", "90", "90");  // route B's order 3 over 86 %
  assess();
  EXPECT_EQ(s.PhaseVerdicts[1], QString("FAIL"));
  EXPECT_EQ(m.OverallVerdictB, QString("FAIL"));
}

TEST_F(ClassCAssessment, BeforeAnyPhaseDataThePhaseRowsHaveNoVerdict) {
  m.clearClassCResults();
  const ClassCStore& s = assess();
  for (int k = 3; k <= 5; ++k) EXPECT_EQ(s.PhaseVerdicts[std::size_t(k)], QString()) << k;
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.PhaseAngleCells[std::size_t(k)], QString("-")) << k;
  EXPECT_EQ(m.OverallVerdictB, QString()) << "not FAIL, not PASS";
  EXPECT_EQ(analyser::verdictText(m.OverallVerdictB), QString("-"));
}

TEST_F(ClassCAssessment, OutOfViewOnlyTheSummaryFollows) {
  assess();
  setHarmonic(2, "1", "9", "9");
  m.TotalHarmonicCurrentText = "80";
  assess(false);
  EXPECT_EQ(m.ClassC.ClassCRowVerdicts[1], QString("PASS")) << "the rows keep the last assessment";
  EXPECT_EQ(m.ClassC.ThdVerdict, QString("FAIL"));
  EXPECT_EQ(m.OverallVerdictA, QString("FAIL"));
}

TEST(ClassCNumbers, FourSignificantDigitsWithOneDecimal) {
  const std::pair<double, const char*> cases[] = {{108.44, "108.4"},    {0.05, "0.1"},         {999.96, "1,000.0"},
                                                  {1234.56, "1,235.0"}, {12345.0, "12,350.0"}, {0.0, "0.0"},
                                                  {HUGE_VAL, "INF"},    {-HUGE_VAL, "-INF"},   {std::nan(""), "NAN"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(analyser::fourDigitNumber(value), QString(text)) << value;
}

}  // namespace

TEST_F(ClassCAssessment, WithoutTheAnalyserTheVerdictsAndPhaseCellsKeepWhatTheyWere) {
  assess();
  ASSERT_EQ(m.ClassC.ClassCRowVerdicts[1], "PASS");
  // The link drops; a failing row and failed angles arrive in what is left of the model.
  setHarmonic(2, "9.0");
  m.StartAngleOk = false;
  m.StartAngleFilteredText = "99.9";
  assessClassC(m, settings, true, false);
  EXPECT_EQ(cell(2, 1), "  9.0%") << "the cells are still worked out";
  EXPECT_EQ(m.ClassC.ClassCRowVerdicts[1], "PASS");
  EXPECT_EQ(m.ClassC.RelativeHarmonicsVerdict, "PASS");
  EXPECT_EQ(m.ClassC.PhaseVerdicts[3], "PASS");
  EXPECT_EQ(m.ClassC.PhaseAngleCells[1], "38.2");
  assessClassC(m, settings, true, true);
  EXPECT_EQ(m.ClassC.ClassCRowVerdicts[1], "FAIL");
  EXPECT_EQ(m.ClassC.PhaseVerdicts[3], "FAIL");
  EXPECT_EQ(m.ClassC.PhaseAngleCells[1], "99.9");
}
