// The flicker lines of the screen and the report, built from one block's fields under each
// combination of the flicker settings.
#include "report/FlickerReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>

namespace f = analyser::flicker;
using report::FlickerSettings;
using report::ReportModel;

namespace {

struct FlickerLinesFixture : ::testing::Test {
  analyser::MeasurementModel model;
  FlickerSettings settings;
  ReportModel report;

  FlickerLinesFixture() {
    auto& t = model.FlickerFields;
    const struct {
      int n;
      const char* text;
    } fields[] = {{17, "+0.123456789012"},
                  {18, "0.25"},
                  {19, "-0.20"},
                  {20, "0"},
                  {21, "0.03"},
                  {22, "12.4"},
                  {23, "0.41"},
                  {24, "-0.37"},
                  {25, "1.92"},
                  {26, "0"},
                  {27, "0.86"},
                  {28, "1"},
                  {29, "0.000"},
                  {30, "0.020"},
                  {31, "0.42"},
                  {32, "0.38"},
                  {33, "0.12"},
                  {34, "0.57"},
                  {35, "0"},
                  {36, "0.61"},
                  {37, "0.0831"},
                  {54, "3"},
                  {67, "0.31"}};
    for (const auto& fld : fields) t[std::size_t(fld.n)] = fld.text;
    // Fields 38 to 52 are the 15 classifier values, c1 to c15.
    for (int k = 0; k < 15; ++k) t[std::size_t(38 + k)] = QString("c%1").arg(k + 1);
    // Fields 55 to 66 are the 12 Pst intervals, 0.40 to 0.51. The last of them, 0.51, is the Pst
    // shown on the lines.
    for (int i = 0; i < 12; ++i) t[std::size_t(55 + i)] = QString("0.%1").arg(40 + i);
    settings.dmaxLimit = "4%";
    settings.dcLimit = "3.3";
    settings.nominalVoltage = "230";
    // The blanks around these values are dropped on the lines, e.g. "905.0 W" and "Power Factor
    // 0.978".
    settings.loadPower = " 905.0 ";
    settings.loadPowerUnit = "W";
    settings.apparentPower = "923.0";
    settings.apparentPowerUnit = "VA";
    settings.powerFactor = "0.978 ";
    settings.crestFactor = " 1.699";
    // With equal extremes, the load current reads "4.0 Arms  6.8 Apk".
    model.Extremes.LoadCurrentRmsMax = 4.0f;
    model.Extremes.LoadCurrentRmsMin = 4.0f;
    model.Extremes.LoadCurrentPeakMax = 6.8f;
    model.Extremes.LoadCurrentPeakMin = 6.8f;
    model.CurrentRangeCode = "5";
    report.ReportMeasurementStart = 11;
  }
  void build() { report::buildFlickerBlockLines(model, settings, report); }
  const QString& row(int offset) const { return report.ReportLines[std::size_t(11 + offset)]; }
  const QString& csvRow(int offset) const { return report.CsvReportLines[std::size_t(11 + offset)]; }
};

// Left-justifies the text to 48 columns, so a verdict word starts at column 48 and a line with
// PASS is 52 characters long.
QString pad48(const char* text, const char* verdict) { return QString(text).leftJustified(48) + verdict; }

// What a report rebuilt from scratch starts from: the report's rows (the flicker rows leave
// some of them as they are), each in a buffer of its own holding just its text, and neither the
// flicker lines nor anything kept of how they were built.
ReportModel unshared(const ReportModel& r) {
  ReportModel copy;
  const auto deep = [](const auto& from, auto& to) {
    for (std::size_t i = 0; i < from.size(); ++i)
      to[i] = from[i].isNull() ? QString() : QString(from[i].constData(), from[i].size());
  };
  deep(r.ReportLines, copy.ReportLines);
  deep(r.CsvReportLines, copy.CsvReportLines);
  copy.ReportLineCount = r.ReportLineCount;
  copy.ReportMeasurementStart = r.ReportMeasurementStart;
  return copy;
}

}  // namespace

TEST_F(FlickerLinesFixture, ScreenLinesOfTheVoltageFluctuationView) {
  settings.pltTest = true;
  build();
  const auto& s = report.VoltageFluctuationScreenLines;
  const QString expected[] = {
      "",
      "     Variation over last 1000ms: 0.12345678% ",
      "                         within: -0.20% and 0.25% ",
      "                 Extreme levels: -0.37% and 0.41%",
      "          Tolerance band centre: 0.03%",
      "                  Present state:  Steady",
      "                       Duration: 12.4 Seconds",
      "",
      pad48("                         d(max): 1.92% ", "PASS"),
      "Last duration of d(t) over 3.3%: 0.000 Seconds",
      pad48("               t(max) over 3.3%: 0.020 Seconds", "FAIL"),
      "",
      "           Greatest d(c) upward: 0.42% ",
      "         Greatest d(c) downward: 0.38% ",
      "           Last d(c) difference: 0.12% ",
      pad48("                   Maximun d(c): 0.57% ", "PASS"),
      "",
      pad48("         Short Term Flicker Pst:   0.51", "PASS"),
      pad48("          Long Term Flicker Plt: 0.31", "PASS"),
      "",
  };
  // Pst 0.51 and Plt 0.31 pass against their limits; t(max) reads FAIL because field 28 is "1".
  for (int i = 0; i < 20; ++i) EXPECT_EQ(s[std::size_t(i)], expected[i]) << "line " << i;
}

TEST_F(FlickerLinesFixture, ScreenLinesFollowTheTicksAndTheFieldsTheyHold) {
  struct Case {
    bool fluctuations, flicker, plt;
    const char* state;
    const char* line5;
    bool verdicts, pst, pltLine;
  };
  // State "1" reads Transition and "2" Extended Change. An empty state or "3" leaves the state
  // blank.
  const Case cases[] = {
      {true, true, true, "1", "                  Present state:  Transition ", true, true, true},
      {false, true, false, "2", "                  Present state:  Extended Change", false, true, false},
      {true, false, true, "", "                  Present state:  ", true, false, false},
      {false, false, false, "3", "                  Present state:  ", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line5);
    settings.voltageFluctuations = c.fluctuations;
    settings.flicker = c.flicker;
    settings.pltTest = c.plt;
    model.FlickerFields[f::PresentState] = c.state;
    build();
    const auto& s = report.VoltageFluctuationScreenLines;
    EXPECT_EQ(s[5], QString(c.line5));
    // Verdicts appear only with Voltage Fluctuations ticked; 52 is 48 columns plus a four-letter
    // verdict.
    for (int line : {8, 10, 15}) EXPECT_EQ(s[std::size_t(line)].size() == 52, c.verdicts) << line;
    EXPECT_EQ(s[17].isEmpty(), !c.pst);
    EXPECT_EQ(s[18].isEmpty(), !c.pltLine);
  }
  // A value long enough to pass column 48 gets its verdict word right behind it.
  settings.voltageFluctuations = true;
  // A 19-digit value plus "%" runs past column 48, so the verdict follows after a single blank.
  model.FlickerFields[f::DMax] = "1234567890123456789";
  build();
  EXPECT_EQ(report.VoltageFluctuationScreenLines[8],
            QString("                         d(max): 1234567890123456789% PASS"));
}

TEST_F(FlickerLinesFixture, TextAndCsvSectionsOfTheReport) {
  settings.pltTest = true;
  // Index 1 gives a t(max) limit of 200ms, where the default gives 500ms.
  settings.dtLimitIndex = 1;
  // A verdict field of "1" reads FAIL, so d(max) fails here even though 1.92% is under the 4%
  // limit.
  model.FlickerFields[f::DMaxVerdict] = "1";
  build();
  const auto& t = report.FlickerReportLines;
  const QString text[] = {
      "Load Power           : 905.0 W   923.0 VA Power Factor  0.978",
      "Load Current         : 4.0 Arms  6.8 Apk Crest Factor  1.699",
      "",
      "EN 61000-3-3:2013 - Voltage reduction is positive",
      "",
      "Voltage Variations",
      "           Nominal Voltage: 230 Vrms",
      "  Highest Half-cycle level: 0.41%",
      "   Lowest Half-cycle level: -0.37%",
      "",
      "                    d(max): 1.92%          Limit: 4%     FAIL",
      "                    t(max): 0.020seconds    Limit: 200ms  FAIL",
      "",
      "   Steady State definition: >1000ms within +/- 0.2%",
      "  Largest d(c) change down: 0.38%",
      "    Largest d(c) change up: 0.42%",
      "       Largest d(c) change: 0.57%          Limit: 3.3%   PASS",
      "",
      "Flicker",
      pad48("    Short Term Flicker Pst:   0.51           Limit: 1.00   ", "PASS"),
      pad48("     Long Term Flicker Plt: 0.31           Limit: 0.65   ", "PASS"),
      "",
      "           Pst Classifier             Plt Calculation",
      "        Duration    Flicker          Interval      Pst",
  };
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(t[std::size_t(i)], text[i]) << "text line " << i << ": " << t[std::size_t(i)].toStdString();

  const auto& c = report.FlickerCsvLines;
  // The CSV form writes the power factor and the crest factor on lines of their own, and puts
  // d(max) and t(max) after the d(c) change.
  const QString csv[] = {
      "Load Power               :,905.0 W   923.0 VA",
      "Power Factor             :,0.978",
      "Load Current             :, 4.0 Arms  6.8 Apk ",
      "Crest Factor             :,1.699",
      "",
      "EN 61000-3-3:2013 - Voltage reduction is positive",
      "",
      "Voltage Variations",
      "Nominal Voltage          :, 230 Vrms",
      "Highest Half-cycle level :, 0.41%",
      "Lowest Half-cycle level  :, -0.37%",
      "Steady State definition  :,>1000ms within +/- 0.2%",
      "Largest d(c) change down :,0.38%",
      "Largest d(c) change up   :,0.42%",
      "",
      "Largest d(c) change      :,0.57%,Limit: 3.3%,PASS",
      "d(max)                   :, 1.92%,Limit: 4%,FAIL",
      "t(max)                   :,0.020seconds,Limit: 200ms,FAIL",
      "",
      "Flicker",
      "Short Term Flicker Pst   :,  0.51,Limit: 1.00,PASS",
      "Long Term Flicker Plt    :,0.31,Limit: 0.65,PASS",
      "",
      "",
      "Pst Classifier,,Plt Calculation,",
      "Duration,Flicker,Interval,Pst",
  };
  for (int i = 0; i < 26; ++i)
    EXPECT_EQ(c[std::size_t(i)], csv[i]) << "csv line " << i << ": " << c[std::size_t(i)].toStdString();
}

TEST_F(FlickerLinesFixture, SectionWithoutVerdictsPltOrCrest) {
  settings.voltageFluctuations = false;
  settings.flicker = true;
  settings.pltTest = false;
  build();
  const auto& t = report.FlickerReportLines;
  // Without Voltage Fluctuations, the limits stay on the lines but the verdict words go.
  EXPECT_EQ(t[10], QString("                    d(max): 1.92%          Limit: 4%"));
  EXPECT_EQ(t[11], QString("                    t(max): 0.020seconds    Limit: 500ms"));
  EXPECT_EQ(t[16], QString("       Largest d(c) change: 0.57%          Limit: 3.3%"));
  EXPECT_FALSE(t[19].isEmpty());
  // Without the Plt test, the Plt line is empty in the text and in the CSV.
  EXPECT_TRUE(t[20].isEmpty());
  const auto& c = report.FlickerCsvLines;
  EXPECT_EQ(c[16], QString("d(max)                   :, 1.92%,Limit: 4%"));
  EXPECT_TRUE(c[21].isEmpty());
  EXPECT_EQ(report.VoltageVariationLines[19], QString());
}

TEST_F(FlickerLinesFixture, VoltageVariationLinesAndTheirCsvForm) {
  settings.pltTest = true;
  // A d(c) verdict of "1" fails the adjacent d(c) line, while the "between any" line carries no
  // verdict.
  model.FlickerFields[f::DcVerdict] = "1";
  build();
  const auto& v = report.VoltageVariationLines;
  EXPECT_EQ(v[6], QString("             Highest Level: -0.37%"));
  EXPECT_EQ(v[7], QString("              Lowest Level: 0.41%"));
  EXPECT_EQ(v[8], pad48("                    d(max): 1.92% ", "PASS"));
  EXPECT_EQ(v[10], pad48("     Highest d(t) of 500ms: 0.86%", "FAIL"));
  EXPECT_EQ(v[15], pad48(" Max d(c) Between Adjacent: 0.57%", "FAIL"));
  EXPECT_EQ(v[16], QString("      Max d(c) Between Any: 0.61%"));
  EXPECT_EQ(v[18], pad48("    Short Term Flicker Pst:   0.51", "PASS"));
  EXPECT_EQ(v[19], pad48("     Long Term Flicker Plt: 0.31", "PASS"));

  // The label before the colon is trimmed and padded to 26 columns, then followed by ":," and the
  // value. A trailing PASS or FAIL goes behind a further comma. A line that is empty or has no
  // colon becomes 27 blanks.
  const struct {
    QString line;
    QString csv;
  } cases[] = {
      {"             Highest Level: -0.37%", "Highest Level             :, -0.37%,"},
      {v[8], "d(max)                    :, 1.92%               ,PASS"},
      {v[10], "Highest d(t) of 500ms     :, 0.86%               ,FAIL"},
      {"   Present d(t) over 3.33%: 0.000 Seconds", "Present d(t) over 3.33%   :, 0.000 Seconds,"},
      {"", QString(27, ' ')},
      {"no colon", QString(27, ' ')},
      {"A label of more than twenty-seven characters: 1", "A label of more than twenty-seven characters :, 1,"},
      {"x: PASS and FAIL", "x                         :, ,PASS and FAIL"},
      {"x: FAIL", "x                         :, ,FAIL"},
      // A colon in the value: the blanks go before the last one; a verdict word before the
      // label's colon still takes the comma.
      {"  Max d(c): a:b%", "Max d(c) :, a             :b%,"},
      {"x: 1:2 PASS", "x :, 1                    :2 ,PASS"},
      {"PASS x: y: FAIL", ",PASS x :, y               : FAIL"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(report::csvVoltageVariationLine(c.line), c.csv) << report::csvVoltageVariationLine(c.line).toStdString();
}

TEST_F(FlickerLinesFixture, ReportRowsForEachTestTypeAndTick) {
  struct Case {
    const char* name;
    bool fluctuations, flicker, plt, continuous, manual;
    bool variations, results;
  };
  // Manual switching writes neither the variation rows nor the result rows, whatever is ticked.
  const Case cases[] = {
      {"continuous, all ticked", true, true, true, true, false, true, true},
      {"continuous, Pst only", false, true, false, true, false, true, true},
      {"continuous, fluctuations only", true, false, false, true, false, true, false},
      {"continuous, nothing ticked", false, false, false, true, false, false, false},
      {"manual switching", true, false, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh report for each case, so that no row of an earlier case remains.
    report = ReportModel{};
    report.ReportMeasurementStart = 11;
    settings.voltageFluctuations = c.fluctuations;
    settings.flicker = c.flicker;
    settings.pltTest = c.plt;
    settings.continuous = c.continuous;
    settings.manualSwitching = c.manual;
    build();
    // The count is the start plus 39: 11 + 39 = 50.
    EXPECT_EQ(report.ReportLineCount, 50);
    EXPECT_EQ(csvRow(1), QString("Voltage Variations        :, ")) << "the CSV heading whatever the ticks";
    EXPECT_EQ(row(1), c.variations ? QString("Voltage Variations : ") : QString());
    EXPECT_EQ(row(4), c.variations ? report.VoltageVariationLines[8] : QString());
    EXPECT_EQ(csvRow(4), c.variations ? report::csvVoltageVariationLine(report.VoltageVariationLines[8]) : QString());
    EXPECT_EQ(row(21), c.results ? QString("Flicker Results : ") : QString());
    // Peak pu appears only in the CSV, at offset 39, and only when flicker results are written.
    EXPECT_EQ(csvRow(39), c.results ? QString("Peak pu ,0.0831") : QString());
    EXPECT_EQ(row(39), QString()) << "the text has no Peak pu row";
  }
}

TEST_F(FlickerLinesFixture, FlickerResultsRowsWithAndWithoutThePltTest) {
  build();  // Plt test not ticked
  // Without the Plt test, rows 24 to 38 hold only the 15 classifier durations and values.
  EXPECT_EQ(row(22), QString("                  Pst Classifier          Plt Calculation"));
  EXPECT_EQ(row(23), QString("                 Duration       Flicker    Interval     Pst"));
  EXPECT_EQ(row(24), QString("         0.1%       c1"));
  EXPECT_EQ(csvRow(24), QString("0.1% ,c1"));
  EXPECT_EQ(row(29), QString("           3%       c6"));
  EXPECT_EQ(csvRow(29), QString("  3% ,c6"));
  EXPECT_EQ(row(38), QString("          80%       c15"));
  EXPECT_EQ(csvRow(38), QString(" 80% ,c15"));

  settings.pltTest = true;
  build();
  // With the Plt test, rows 24 to 35 add intervals 1 to 12 and their Pst.
  EXPECT_EQ(row(24), QString("         0.1%       c1            1:        0.40"));
  EXPECT_EQ(csvRow(24), QString("0.1% ,c1,1: ,0.40"));
  EXPECT_EQ(row(35), QString("          17%       c12           12:        0.51"));
  EXPECT_EQ(csvRow(35), QString(" 17% ,c12,12: ,0.51"));
  EXPECT_EQ(row(36), QString("          30%       c13"));
  // The Plt total sits on offset 36 in the CSV but on offset 37 in the text.
  EXPECT_EQ(csvRow(36), QString(" 30% ,c13,Plt =  ,0.31"));
  EXPECT_EQ(row(37), QString("          50%       c14          Plt =       0.31"));
  EXPECT_EQ(csvRow(37), QString(" 50% ,c14"));
}

TEST_F(FlickerLinesFixture, RowsStayInsideTheReportWhateverTheMeasurementStart) {
  // Before any summary the start is 0 and the rows land on the header; a start near the end
  // writes nothing past line 80.
  for (int start : {0, 60, 80, 255}) {
    report = ReportModel{};
    report.ReportMeasurementStart = std::uint8_t(start);
    build();
    EXPECT_LE(report.ReportLineCount, 80);
  }
  report = ReportModel{};
  build();
  EXPECT_EQ(report.ReportLines[1], QString("Voltage Variations : "));
  EXPECT_EQ(report.ReportLineCount, 39);
}

TEST(FlickerSummary, LinesEightToTenAndTheMeasurementStart) {
  analyser::MeasurementModel m;
  m.CurrentRangeCode = "5";
  m.Extremes.LoadCurrentRmsMax = m.Extremes.LoadCurrentRmsMin = 4.0f;
  m.Extremes.LoadCurrentPeakMax = m.Extremes.LoadCurrentPeakMin = 6.8f;
  ReportModel r;
  report::BuildFlickerSummaryLines(m, "1.699", r);
  EXPECT_EQ(r.ReportLines[8], QString("Load Current         : 4.0 Arms  6.8 Apk Crest Factor  1.699"))
      << r.ReportLines[8].toStdString();
  EXPECT_EQ(r.CsvReportLines[8], QString("Load Current         :, 4.0 Arms  6.8 Apk Crest Factor  1.699"));
  EXPECT_EQ(r.ReportLines[10], QString("Test Method          : EN61000-3-3:2013"));
  EXPECT_EQ(r.CsvReportLines[10], QString("Test Method          :, EN61000-3-3:2013"));
  EXPECT_EQ(r.ReportMeasurementStart, 11);
  EXPECT_EQ(r.ReportLineCount, 11);
}

TEST_F(FlickerLinesFixture, LinesRewrittenAfterEachChangeMatchFreshLines) {
  // One report through a run of blocks, each after one change to the fields, the settings, the
  // readings or the report: every flicker line must read as the lines built from scratch over
  // the report as it stood, and a copy of a line taken before keeps its text.
  settings.pltTest = true;
  auto& t = model.FlickerFields;
  const struct {
    const char* what;
    std::function<void()> change;
  } run[] = {
      {"first block", [] {}},
      {"the same block", [] {}},
      {"a value's last digit", [&] { t[f::DMax] = "1.93"; }},
      {"a value a digit longer", [&] { t[f::DcUp] = "10.42"; }},
      {"values far longer than their lines' room",
       [&] {
         // Appends 40 fives to every flicker field, which the next step removes again.
         for (int n = f::First; n <= f::Last; ++n) t[std::size_t(n)] += QString(40, QLatin1Char('5'));
       }},
      {"and short again",
       [&] {
         for (int n = f::First; n <= f::Last; ++n) t[std::size_t(n)].chop(40);
       }},
      {"an empty value", [&] { t[f::HalfCycleHigh].clear(); }},
      {"a verdict turns", [&] { t[f::DMaxVerdict] = "1"; }},
      {"a verdict goes", [&] { t[f::TMaxVerdict] = ""; }},
      {"the variation", [&] { t[f::Variation] = "-9.87654321098765"; }},
      {"the present state", [&] { t[f::PresentState] = "2"; }},
      {"a classifier value", [&] { t[f::FirstClassifier + 7] = "0.413"; }},
      {"a Pst interval raises the Pst above its limit", [&] { t[f::FirstPst + 4] = "1.27"; }},
      {"a Pst too large for a short number", [&] { t[f::FirstPst + 5] = "3e37"; }},
      {"Plt fails", [&] { t[f::Plt] = "0.91"; }},
      {"Peak pu", [&] { t[f::PeakPu] = "0.1"; }},
      {"a value with a colon and a verdict word", [&] { t[f::DcMaxAny] = "a:PASS"; }},
      {"a value beyond Latin-1", [&] { t[f::DcLast] = QStringLiteral("0.12\u03a9"); }},
      {"Voltage Fluctuations unticked", [&] { settings.voltageFluctuations = false; }},
      {"Pst unticked", [&] { settings.flicker = false; }},
      {"both ticked, no 2-hour test",
       [&] {
         settings.voltageFluctuations = settings.flicker = true;
         settings.pltTest = false;
       }},
      {"manual switching",
       [&] {
         settings.continuous = false;
         settings.manualSwitching = true;
       }},
      {"continuous again, with the 2-hour test",
       [&] {
         settings.continuous = settings.pltTest = true;
         settings.manualSwitching = false;
       }},
      {"the limits",
       [&] {
         settings.dmaxLimit = "6%";
         settings.dtLimitIndex = 1;
         settings.dcLimit = "4.0";
       }},
      {"the nominal voltage, beyond Latin-1", [&] { settings.nominalVoltage = QStringLiteral("230 \u03a9"); }},
      {"the load power readings",
       [&] {
         settings.loadPower = "  1905.25 ";
         settings.apparentPowerUnit = "kVA";
         settings.powerFactor = "0.9";
       }},
      {"the crest factor", [&] { settings.crestFactor = "1.5 "; }},
      {"a load current extreme", [&] { model.Extremes.LoadCurrentRmsMax = 4.5f; }},
      {"a load current extreme by a hair", [&] { model.Extremes.LoadCurrentPeakMax = std::nextafter(6.8f, 7.0f); }},
      {"the current range", [&] { model.CurrentRangeCode = "8"; }},
      {"the load current line replaced", [&] { report.FlickerReportLines[1] = "other"; }},
      {"the load current line changed in place", [&] { report.FlickerReportLines[1][0] = u'X'; }},
      {"a screen line replaced", [&] { report.VoltageFluctuationScreenLines[8] = "other"; }},
      {"a row changed in place", [&] { report.ReportLines[13][0] = u'X'; }},
      {"the report cleared", [&] { report.ClearReportLines(model); }},
      {"the summary again", [&] { report::BuildFlickerSummaryLines(model, settings.crestFactor, report); }},
      {"the rows moved down", [&] { report.ReportMeasurementStart = 30; }},
      {"and back", [&] { report.ReportMeasurementStart = 11; }},
  };
  // Compares two line arrays element by element, naming the step and the array in any failure.
  const auto sameArrays = [](const auto& ours, const auto& fresh, const char* what, const char* which) {
    for (std::size_t i = 0; i < ours.size(); ++i)
      EXPECT_EQ(ours[i], fresh[i]) << what << ", " << which << " " << i << ": " << ours[i].toStdString();
  };
  for (const auto& step : run) {
    // Copies taken before the build; in-place rewrites must not reach them.
    const QString heldScreen = report.VoltageFluctuationScreenLines[8];
    const QString heldSection = report.FlickerReportLines[10];
    const QString heldRow = report.ReportLines[15];  // d(max)
    step.change();
    // The fresh report is taken after the change and before either build, so both builds start
    // from the same rows.
    ReportModel fresh = unshared(report);
    build();
    // Builds over the unshared copy, with none of the flicker lines or state of earlier builds.
    report::buildFlickerBlockLines(model, settings, fresh);
    sameArrays(report.VoltageFluctuationScreenLines, fresh.VoltageFluctuationScreenLines, step.what, "screen line");
    sameArrays(report.FlickerReportLines, fresh.FlickerReportLines, step.what, "section line");
    sameArrays(report.FlickerCsvLines, fresh.FlickerCsvLines, step.what, "CSV section line");
    sameArrays(report.VoltageVariationLines, fresh.VoltageVariationLines, step.what, "variation line");
    sameArrays(report.ReportLines, fresh.ReportLines, step.what, "row");
    sameArrays(report.CsvReportLines, fresh.CsvReportLines, step.what, "CSV row");
    EXPECT_EQ(report.ReportLineCount, fresh.ReportLineCount) << step.what;
    // Only this step moves d(max), from 1.92 to 1.93, so only here can the held copies be told
    // from the new lines.
    if (step.what == std::string_view("a value's last digit")) {
      EXPECT_TRUE(heldScreen.contains("1.92")) << "a copy keeps its text";
      EXPECT_TRUE(heldSection.contains("1.92"));
      EXPECT_TRUE(heldRow.contains("1.92"));
      EXPECT_TRUE(report.VoltageFluctuationScreenLines[8].contains("1.93"));
    }
  }
}
