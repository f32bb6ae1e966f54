/*
 * Tests the harmonics report's line builders directly on hand-filled measurement models, with no
 * analyser or window. Each test fills a MeasurementModel, calls a builder that writes into a
 * ReportModel's text and CSV line arrays, and compares chosen lines with literal strings. The
 * summary builder fills the header lines and sets where the measurement rows start, and the row
 * writer then fills one line per order from that start. Several tests call the row writer again on
 * the same report and require the rewritten rows to equal those of a fresh report built from the
 * same readings.
 */
#include "report/HarmonicsReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using analyser::MeasurementModel;
using report::ReportModel;

namespace {

// Gives the summary builder a defined current range and extremes reset from any earlier readings.
MeasurementModel modelOnRange(const char* range) {
  MeasurementModel m;
  m.CurrentRangeCode = range;
  m.ResetReadingExtremes();
  return m;
}

}  // namespace

TEST(HarmonicsReport, SupplyLine) {
  struct Case {
    QStringList faults;
    const char* text;
    const char* csv;
  };
  const Case cases[] = {
      {{}, "Supply Meets EN Requirements", ""},
      {{"Frequency Limits"}, "Supply Fails         : Frequency Limits.", "Supply Fails         :,Frequency Limits"},
      {{"Voltage Limits", "Crest Limits"},
       "Supply Fails         : Voltage Limits Crest Limits.",
       "Supply Fails         :,Voltage Limits & Crest Limits"},
      {{"A", "B", "C"}, "Supply Fails         : A B and C.", "Supply Fails         :,A & B & C"},
      {{"A", "B", "C", "D"}, "Supply Fails         : A B,C and D.", "Supply Fails         :,A & B & C & D"},
  };
  for (const auto& c : cases) {
    ReportModel r;
    report::HarmonicsSummary s;
    s.supplyFaults = c.faults;
    s.supplyVerdict = "Supply Meets EN Requirements";
    report::BuildHarmonicsSummaryLines(modelOnRange("2"), s, r);
    EXPECT_EQ(r.ReportLines[8], QString(c.text));
    EXPECT_EQ(r.CsvReportLines[8], QString(c.csv));
    EXPECT_EQ(r.ReportMeasurementStart, 20);
    EXPECT_EQ(r.ReportLineCount, 20);
  }
}

// Close extremes print as one value, in these cases the maximum to one decimal (1.20 and 1.26 kW
// give 1.3, 10.0 and 10.9 Apk give 10.9), while spread ones print "min to max".
TEST(HarmonicsReport, PowerAndCurrentLines) {
  MeasurementModel m = modelOnRange("2");
  m.Extremes.LoadPowerMin = 1.20f;
  m.Extremes.LoadPowerMax = 1.26f;
  m.Extremes.LoadCurrentRmsMin = m.Extremes.LoadCurrentRmsMax = 4.0f;
  m.Extremes.LoadCurrentPeakMin = 10.0f;
  m.Extremes.LoadCurrentPeakMax = 10.9f;
  report::HarmonicsSummary s;
  s.powerUnit = "kW";
  s.apparentPower = " 1.30";
  s.apparentPowerUnit = "kVA";
  s.powerFactor = " 0.969";
  s.crestFactor = " 1.414";
  ReportModel r;
  report::BuildHarmonicsSummaryLines(m, s, r);
  EXPECT_EQ(r.ReportLines[10], QString("Load Power           : 1.3 kW  1.30 kVA Power Factor 0.969"));
  EXPECT_EQ(r.CsvReportLines[10], QString("Load Power           :, 1.3 kW  1.30 kVA Power Factor 0.969"));
  EXPECT_EQ(r.ReportLines[11], QString("Load Current         : 4.0 Arms  10.9 Apk Crest Factor  1.414"));
  EXPECT_EQ(r.ReportLines[12], QString("A"));

  // Raising the maxima spreads each pair: 1.20 to 1.35 kW keeps two decimals. The current line is
  // checked through its own formatter.
  m.Extremes.LoadPowerMax = 1.35f;
  m.Extremes.LoadCurrentRmsMax = 4.5f;
  m.Extremes.LoadCurrentPeakMax = 11.0f;
  report::BuildHarmonicsSummaryLines(m, s, r);
  EXPECT_EQ(r.ReportLines[10], QString("Load Power           : 1.20 to 1.35 kW  1.30 kVA Power Factor 0.969"));
  EXPECT_EQ(report::FormatLoadCurrentLine(m, " 1.414"),
            QString("Load Current         : 4.0 to 4.5 Arms    10.0 to 11.0 Apk Crest Factor  1.414"));
  // The range code picks the current unit: code "9" gives milliamperes and code "5" amperes.
  MeasurementModel milli = m;
  milli.CurrentRangeCode = "9";
  EXPECT_TRUE(report::FormatLoadCurrentLine(milli, "1").contains(" mArms  "));
  milli.CurrentRangeCode = "5";
  EXPECT_TRUE(report::FormatLoadCurrentLine(milli, "1").contains(" Arms    ")) << "12 A range: amperes";
}

TEST(HarmonicsReport, MaxThcLineByRange) {
  struct Case {
    const char* range;
    float maxThc;
    float scale;
    const char* text;
    const char* csv;
  };
  const Case cases[] = {
      {"9", 123000.0f, 1000.0f, "Max THC              : 123.00 mA", "Max THC              :, 123.00 mA"},
      {":", 123000.0f, 1000.0f, "Max THC              : 123.00 mA", "Max THC              :, 123.00 mA"},  // by code
      {"0", 1.5f, 1.0f, "Max THC              : 1.50 A", "Max THC              :, 1.50 A"},
      {"3", 1.5f, 1.0f, "Max THC              : 1.500 A", "Max THC              :, 1.500 A"},
      {"5", 411000.0f, 1000.0f, "Max THC              : 411.0 mA", "Max THC              :, 411.0 mA"},
      {"E", 12000.0f, 1000.0f, "Max THC              : 12.000 mA", "Max THC              :, 12.000 mA"},
      {"F", 1.0f, 1.0f, "Max THC              : ", "Max THC              :, "},
  };
  for (const auto& c : cases) {
    MeasurementModel m = modelOnRange(c.range);
    m.MaxThc = c.maxThc;
    m.ThcScale = c.scale;
    ReportModel r;
    report::writeMaxThcLine(m, r);
    EXPECT_EQ(r.ReportLines[12], QString(c.text)) << c.range;
    EXPECT_EQ(r.CsvReportLines[12], QString(c.csv)) << c.range;
  }
}

// Text group 1 holds limits, 3 averages and 4 maxima, and group 2 at order 1 holds the
// fundamental. HarmonicValues carry the numbers the percentages come from, and HarmonicMarks carry
// the verdict of each order.
TEST(HarmonicsReport, MeasurementRows) {
  MeasurementModel m;
  m.ClearAllResults();
  m.HarmonicTexts[2][1] = "3910.0";
  const auto set = [&](int n, const char* limit, float l, const char* avg, float a, const char* max, float x,
                       char mark) {
    m.HarmonicTexts[1][n] = limit;
    m.HarmonicValues[1][n] = l;
    m.HarmonicTexts[3][n] = avg;
    m.HarmonicValues[3][n] = a;
    m.HarmonicTexts[4][n] = max;
    m.HarmonicValues[4][n] = x;
    m.HarmonicMarks[n] = mark;
  };
  set(3, "0.5", 0.5f, "0.25", 0.25f, "0.3", 0.3f, '0');
  set(5, "0.0", 0.0f, "0.1", 0.1f, "0.2", 0.2f, '1');
  ReportModel r;
  // Order n goes on line ReportMeasurementStart + n - 1: the fundamental on 20, order 3 on 22 and
  // order 5 on 24.
  r.ReportMeasurementStart = 20;
  bool rule = false;
  report::writeHarmonicRows(m, r, rule);
  // The fundamental line has an empty first field, then its text padded to 12 characters, and no
  // CSV line.
  EXPECT_EQ(r.ReportLines[20], "Fundamental : " + QString(12, ' ') + "3910.0      ");
  EXPECT_TRUE(r.CsvReportLines[20].isEmpty());
  const auto pad = [](const char* t) { return QString(t).leftJustified(12, ' '); };
  // A text row is two spaces, then 12-wide fields for order, limit, average, average percent,
  // maximum and maximum percent, then the mark word. Percent is 100 x value / limit in five
  // characters with one decimal, so 0.25 / 0.5 gives " 50.0". Mark '0' reads Pass.
  EXPECT_EQ(r.ReportLines[22],
            "  " + pad("3 : ") + pad("0.5") + pad("0.25") + pad(" 50.0") + pad("0.3") + pad(" 60.0") + " Pass");
  EXPECT_EQ(r.CsvReportLines[22], QString("3,0.5,0.25, 50.0,0.3, 60.0, Pass"));
  const QString dash = "   -        ";  // a lone dash a third of the way into its field
  // A zero limit gives a dash for both percentages, and mark '1' reads Fail.
  EXPECT_EQ(r.ReportLines[24], "  " + pad("5 : ") + pad("0.0") + pad("0.1") + dash + pad("0.2") + dash + " Fail");
  EXPECT_EQ(r.CsvReportLines[24], QString("5,0.0,0.1,-,0.2,-, Fail"));
  EXPECT_TRUE(r.ReportLines[60].startsWith("21 - 39    : "));
  EXPECT_TRUE(r.CsvReportLines[60].startsWith("21 - 39:,"));
  EXPECT_EQ(r.ReportLineCount, 60);
  EXPECT_FALSE(rule);

  // A "2" mark turns the last row of the same block into the rule sentence.
  m.HarmonicMarks[23] = '2';
  report::writeHarmonicRows(m, r, rule);
  EXPECT_TRUE(rule);
  EXPECT_FALSE(r.ReportLines[42].endsWith("Pass")) << "no word for a 2";
  EXPECT_EQ(r.ReportLines[60], QString("Evaluated Using the 200% Max and 90% Average Rule -"));
  EXPECT_EQ(r.CsvReportLines[60], QString("Evaluated using the 200% Max and 90% Average Rule -"));

  // Before any test the rows start at line 0.
  ReportModel fresh;
  bool freshRule = false;
  m.HarmonicMarks[23] = '0';
  report::writeHarmonicRows(m, fresh, freshRule);
  EXPECT_TRUE(fresh.ReportLines[0].startsWith("Fundamental : "));
  EXPECT_TRUE(fresh.ReportLines[40].startsWith("21 - 39"));
  EXPECT_EQ(fresh.ReportLineCount, 40);
}

TEST(HarmonicsReport, PercentagesAreOneQuotientRoundedToFloatOnce) {
  // 100 x value / limit from the two 32-bit values, stored once as a 32-bit float: rounding
  // 100 x value to a float first moves some results across a tie of the last digit.
  struct Case {
    float limit, average, maximum;
    const char* averageText;
    const char* maximumText;
  };
  // Each case sits on order 2. Negative results keep their sign. A quotient beyond float range
  // prints " -INF" (100 x 3e38 / -0.5), and 1e30 prints in full as its nearest float. With limit
  // 0.001, a zero maximum still prints "-".
  const Case cases[] = {
      {0.4f, 0.009f, 0.021f, "  2.2", "  5.3"}, {0.4f, 0.049f, 0.053f, " 12.2", " 13.3"},
      {0.4f, 0.105f, 0.401f, " 26.2", "100.3"}, {0.5f, 0.25f, 0.3f, " 50.0", " 60.0"},
      {0.001f, 1.0f, 0.0f, "100000.0", "-"},    {0.4f, -0.05f, -0.0001f, "-12.5", "  0.0"},
      {-0.5f, 0.25f, 3e38f, "-50.0", " -INF"},  {1e-8f, 1e20f, 1e-45f, "1000000015047466219876688855040.0", "  0.0"},
  };
  for (const auto& c : cases) {
    MeasurementModel m;
    m.ClearAllResults();
    m.HarmonicValues[1][2] = c.limit;
    m.HarmonicValues[3][2] = c.average;
    m.HarmonicValues[4][2] = c.maximum;
    ReportModel r;
    r.ReportMeasurementStart = 20;
    bool rule = false;
    report::writeHarmonicRows(m, r, rule);
    // A CSV row has seven fields: order, limit, average, average percent, maximum, maximum percent
    // and mark.
    const QStringList fields = r.CsvReportLines[21].split(',');
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields[3], QString(c.averageText)) << c.limit << " " << c.average;
    EXPECT_EQ(fields[5], QString(c.maximumText)) << c.limit << " " << c.maximum;
  }
}

TEST(HarmonicsReport, RowsRewrittenByLaterBlocksMatchFreshRowsAndLeaveCopiesAlone) {
  // Later blocks write into the rows' own buffers: a row that grows, one that shrinks, and a
  // copy taken of a row before (as a save or the screen holds it) keeping the old text.
  MeasurementModel m;
  m.ClearAllResults();
  m.HarmonicTexts[2][1] = "3910.0";
  m.HarmonicTexts[3][3] = "0.25";
  m.HarmonicValues[1][3] = 0.5f;
  m.HarmonicValues[3][3] = 0.25f;
  ReportModel r;
  r.ReportMeasurementStart = 20;
  bool rule = false;
  // The first pass builds the rows, and the copies taken below keep that pass's text for the
  // checks after the rewrite.
  report::writeHarmonicRows(m, r, rule);
  const QString heldText = r.ReportLines[22];
  const QString heldCsv = r.CsvReportLines[22];
  const QString heldFundamental = r.ReportLines[20];

  // Both changes leave their rows a different length from before: the fundamental grows past its
  // field and the average shrinks.
  m.HarmonicTexts[2][1] = "3910.123456789012";  // longer than its field
  m.HarmonicTexts[3][3] = "0.3";                // a shorter average
  m.HarmonicValues[3][3] = 0.3f;
  report::writeHarmonicRows(m, r, rule);
  ReportModel fresh;
  fresh.ReportMeasurementStart = 20;
  bool freshRule = false;
  report::writeHarmonicRows(m, fresh, freshRule);
  // After the rewrite, every row from the fundamental to the summary line must equal the fresh
  // report's, while the earlier copies keep the old average and fundamental.
  for (int i = 20; i <= 60; ++i) {
    EXPECT_EQ(r.ReportLines[i], fresh.ReportLines[i]) << "line " << i;
    EXPECT_EQ(r.CsvReportLines[i], fresh.CsvReportLines[i]) << "line " << i;
  }
  EXPECT_NE(r.ReportLines[22], heldText);
  EXPECT_NE(r.ReportLines[20], heldFundamental);
  EXPECT_TRUE(heldText.contains("0.25")) << heldText.toStdString();
  EXPECT_TRUE(heldCsv.contains("0.25")) << heldCsv.toStdString();
  EXPECT_FALSE(heldFundamental.contains("3910.1")) << heldFundamental.toStdString();
}

TEST(HarmonicsReport, RowsRewrittenAfterEachChangeMatchFreshRows) {
  // One report through a run of blocks, each after one change to the readings or the report:
  // its rows must read as a fresh report's built from the same readings.
  MeasurementModel m;
  m.ClearAllResults();
  for (int n = 2; n <= 41; ++n) {
    m.HarmonicTexts[1][n] = QString::number(n) + ".5";
    m.HarmonicValues[1][n] = float(n) + 0.5f;
    m.HarmonicTexts[3][n] = "0.25";
    m.HarmonicValues[3][n] = 0.25f;
    m.HarmonicTexts[4][n] = "0.3";
    m.HarmonicValues[4][n] = 0.3f;
    m.HarmonicMarks[n] = '0';
  }
  m.HarmonicTexts[2][1] = "3910.0";
  ReportModel r;
  r.ReportMeasurementStart = 20;
  // Each step makes one change before both writers run. Steps that change nothing repeat a block.
  // The later steps edit the report's own lines, clear the report, or move its start.
  const struct {
    const char* what;
    std::function<void()> change;
  } run[] = {
      {"first block", [] {}},
      {"the same block", [] {}},
      {"a limit text", [&] { m.HarmonicTexts[1][5] = "7.25"; }},
      {"an average value alone", [&] { m.HarmonicValues[3][5] = 0.5f; }},
      {"a maximum value alone", [&] { m.HarmonicValues[4][7] = 1.5f; }},
      {"the maximum text of the last row", [&] { m.HarmonicTexts[4][41] = "0.35"; }},
      {"a longer text", [&] { m.HarmonicTexts[3][9] = "0.123456789012345"; }},
      {"texts longer than a row's room for its inputs",
       [&] {
         // Each text is 61 characters long and differs from the others only in its last character,
         // the group digit; the next step changes one last character.
         for (const int g : {1, 3, 4}) m.HarmonicTexts[g][11] = QString(60, QLatin1Char('1')) + QString::number(g);
       }},
      {"the last character of one of them", [&] { m.HarmonicTexts[4][11][60] = u'7'; }},
      {"the same long texts", [] {}},
      {"the limit value before them", [&] { m.HarmonicValues[1][11] = 2.0f; }},
      {"the fundamental", [&] { m.HarmonicTexts[2][1] = "3911.5"; }},
      {"a fail mark", [&] { m.HarmonicMarks[9] = '1'; }},
      {"a 2 mark turns the last row", [&] { m.HarmonicMarks[23] = '2'; }},
      {"the mark gone, the rule kept", [&] { m.HarmonicMarks[23] = '0'; }},
      {"a line replaced", [&] { r.ReportLines[25] = "other"; }},
      {"a CSV line replaced", [&] { r.CsvReportLines[30] = "other"; }},
      {"a line changed in place", [&] { r.ReportLines[26][0] = u'X'; }},
      {"the report cleared", [&] { r.ClearReportLines(m); }},
      {"the rows moved down", [&] { r.ReportMeasurementStart = 22; }},
      {"and back", [&] { r.ReportMeasurementStart = 20; }},
  };
  bool rule = false;
  for (const auto& step : run) {
    const QString held = r.ReportLines[24];
    step.change();
    ReportModel fresh;
    fresh.ReportMeasurementStart = r.ReportMeasurementStart;
    // The rule flag carries over from earlier blocks (the mark gone, the rule kept), so the fresh
    // report starts from the same flag.
    bool freshRule = rule;
    report::writeHarmonicRows(m, fresh, freshRule);
    // The fresh report is built from the changed readings, and this report is then rewritten over
    // whatever the earlier steps left.
    report::writeHarmonicRows(m, r, rule);
    EXPECT_EQ(rule, freshRule) << step.what;
    EXPECT_EQ(r.ReportLineCount, fresh.ReportLineCount) << step.what;
    const int start = r.ReportMeasurementStart;
    for (int i = start; i <= start + 40; ++i) {
      EXPECT_EQ(r.ReportLines[i], fresh.ReportLines[i]) << step.what << ", line " << i;
      // CSV is compared only from the first order row onward. The fundamental's CSV line is empty
      // in a fresh report, and after the start moves, this report's line there may still hold an
      // earlier row.
      if (i > start) {
        EXPECT_EQ(r.CsvReportLines[i], fresh.CsvReportLines[i]) << step.what << ", line " << i;
      }
    }
    if (step.what == std::string_view("a limit text")) {
      EXPECT_TRUE(held.contains("5.5")) << "a copy keeps its text";
    }
  }
}

// A block that was cut short leaves the readings without text: the rows still come out, with
// empty fields where the texts would be (the sanitizer build checks no copy is made from them).
TEST(HarmonicsReport, RowsOfReadingsWithoutTextHaveEmptyFields) {
  // A default-constructed model stands for readings from a block cut short.
  MeasurementModel m;  // texts null, as before the first whole block
  ReportModel r;
  bool rule = false;
  report::writeHarmonicRows(m, r, rule);
  // With null texts, the fundamental line is the label followed by two empty 12-wide fields.
  EXPECT_EQ(r.ReportLines[0], "Fundamental : " + QString(24, ' '));
  EXPECT_TRUE(r.ReportLines[2].startsWith("  3 : ")) << r.ReportLines[2].toStdString();
  // The order 3 CSV row has empty text fields, a dash in both percentage fields, and an empty mark
  // field.
  EXPECT_EQ(r.CsvReportLines[2], "3,,,-,,-,");
  EXPECT_EQ(r.ReportLineCount, 40);
}
