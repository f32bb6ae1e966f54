/*
 * Checks the model's line helpers: PadReportField's placing of text in a fixed width,
 * AppendVerdict's column, the eight header lines BuildReportHeaderLines writes to both the text
 * and the CSV arrays, and what ClearReportLines empties and keeps. The header cases cover a single
 * supply reading against a range, manual switching, a status text, month names the 8-bit code page
 * cannot hold, and the extremes left by a reset.
 */
#include "report/ReportModel.h"

#include <gtest/gtest.h>

using report::AppendVerdict;
using report::PadReportField;

// A text at least as wide as the field comes back unchanged ("abc" at 2, the long text at 5), and
// an empty text gives width spaces. In wider fields the text is set in from the left: 1 space
// before "-" at 8, 3 at 12 and 14, and 15 at 48, with the rest after it.
TEST(ReportFields, PadReportField) {
  struct Case {
    const char* text;
    int width;
    QString expected;
  };
  const Case cases[] = {
      {"-", 0, ""},
      {"-", 1, "-"},
      {"-", 2, "  "},
      {"-", 3, "-  "},
      {"-", 5, "-    "},
      {"-", 8, " -      "},
      {"-", 12, "   -        "},
      {"-", 14, "   -          "},
      {"-", 48, QString(15, ' ') + "-" + QString(32, ' ')},
      {"abc", 2, "abc"},
      {"", 4, "    "},
      {"0.512", 8, "0.512   "},
      {"longer than wide", 5, "longer than wide"},
  };
  for (const auto& c : cases) EXPECT_EQ(PadReportField(c.text, c.width), c.expected) << c.text << "/" << c.width;
}

// The text is padded to 48 characters so the verdict starts in column 49: "Pst" gets 45 spaces. A
// 50-character text gets the verdict straight after it, with nothing cut.
TEST(ReportFields, AppendVerdictStartsInColumn49) {
  EXPECT_EQ(AppendVerdict("Pst", true), "Pst" + QString(45, ' ') + "PASS");
  const QString fifty(50, 'x');
  EXPECT_EQ(AppendVerdict(fifty, false), fifty + "FAIL");
}

TEST(ReportHeader, EightLinesInBothForms) {
  report::ReportModel r;
  report::ReportHeader h;
  h.firmwareVersion = "3.10";
  h.reportNumber = 42;
  h.testStart = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
  h.duration = "150";
  h.equipment = "  Kettle  ";
  h.testedBy = "Ann";
  h.supplyRmsMax = 230.1f;
  h.supplyRmsMin = 230.05f;
  h.supplyPeakMax = 325.4f;
  h.frequencyMax = 50.0f;
  h.frequencyMin = 50.0f;
  h.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
  report::BuildReportHeaderLines(h, r);
  EXPECT_EQ(r.ReportLines[0], QString("Velmora Plus. Software v4.00. Firmware v3.10"));
  EXPECT_EQ(r.CsvReportLines[0], QString("Velmora Plus v4.00,Firmware v3.10"));
  EXPECT_EQ(r.ReportLines[1], QString("Report Number        : 42    "));
  EXPECT_EQ(r.CsvReportLines[1], QString("Report Number        :,42"));
  EXPECT_EQ(r.ReportLines[2], QString("Tested On            : 05 March 2024 14:07 for 150 Seconds."));
  EXPECT_EQ(r.CsvReportLines[2], QString("Tested On            :,05 March 2024 14:07 for 150 Seconds."));
  EXPECT_EQ(r.ReportLines[3], QString("Equipment Under Test : Kettle"));
  EXPECT_EQ(r.ReportLines[4], QString("Serial Number        : "));
  EXPECT_EQ(r.CsvReportLines[5], QString("Tested by            :,Ann"));
  EXPECT_TRUE(r.ReportLines[6].isEmpty());
  EXPECT_EQ(r.ReportLines[7], QString("Supply Voltage       : 230.1 Vrms @ 325.4 Vpk   Frequency : 50.00 Hz"));
  EXPECT_EQ(r.CsvReportLines[7], QString("Supply Voltage       :,230.1 Vrms @  Frequency 50.00 Hz"));

  h.manualSwitching = true;
  h.duration = "60";
  h.statusText = "Overload. Test Stopped";
  h.supplyRmsMin = 229.6f;
  h.supplyRmsMax = 230.4f;
  h.frequencyMin = 49.98f;
  h.frequencyMax = 50.02f;
  report::BuildReportHeaderLines(h, r);
  // Manual switching adds " Per Step" to the text line only; the CSV line ends as before.
  EXPECT_TRUE(r.ReportLines[2].endsWith("for 60 Seconds. Per Step"));
  EXPECT_TRUE(r.CsvReportLines[2].endsWith("for 60 Seconds."));
  EXPECT_EQ(r.ReportLines[1], QString("Report Number        : 42    Overload. Test Stopped"));
  EXPECT_EQ(r.ReportLines[7],
            QString("Supply Voltage       : 229.6 to 230.4 Vrms 325.4 Vpk   Frequency : 49.98 to 50.02 Hz"));
}

// The month is written in the locale's own language when the code page holds its letters, as the
// French and German names do; Greek, Russian and Czech fall back to English.
TEST(ReportHeader, MonthInTheSystemLanguageOrInEnglish) {
  // A month name the report's 8-bit code page cannot hold is written in English.
  struct Case {
    QLocale locale;
    const char* month;
  };
  const Case cases[] = {
      {QLocale(QLocale::French, QLocale::France), "mars"},        {QLocale(QLocale::German, QLocale::Germany), "März"},
      {QLocale(QLocale::Greek, QLocale::Greece), "March"},        {QLocale(QLocale::Russian, QLocale::Russia), "March"},
      {QLocale(QLocale::Czech, QLocale::CzechRepublic), "March"},
  };
  for (const auto& c : cases) {
    report::ReportModel r;
    report::ReportHeader h;
    h.testStart = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    h.duration = "150";
    h.locale = c.locale;
    report::BuildReportHeaderLines(h, r);
    // The expected date is day, month name, year and 24-hour time, the same in both forms.
    const QString date = "05 " + QString::fromUtf8(c.month) + " 2024 14:07";
    EXPECT_EQ(r.ReportLines[2], "Tested On            : " + date + " for 150 Seconds.")
        << c.locale.name().toStdString();
    EXPECT_EQ(r.CsvReportLines[2], "Tested On            :," + date + " for 150 Seconds.");
  }
}

TEST(ReportHeader, NothingMeasuredYet) {
  report::ReportModel r;
  report::ReportHeader h;
  h.supplyRmsMin = 1000000;  // the extremes just after a reset
  h.frequencyMin = 1000000;
  report::BuildReportHeaderLines(h, r);
  EXPECT_EQ(r.ReportLines[0], QString("Velmora Plus. Software v4.00. Firmware v"));
  EXPECT_EQ(r.ReportLines[7], QString("Supply Voltage       : 0.0 Vrms @ 0.0 Vpk   Frequency : 0.00 Hz"));
}

// Clearing empties the text, CSV, flicker CSV and supply-quality lines, and the measurement's
// SupplyCheckFields, and sets the count to 0; ReportMeasurementStart alone is kept.
TEST(ReportModel, ClearingKeepsOnlyTheMeasurementStart) {
  report::ReportModel r;
  analyser::MeasurementModel m;
  r.ReportLines[80] = "x";
  r.CsvReportLines[3] = "y";
  r.FlickerCsvLines[30] = "z";
  r.PsqLines[5] = "psq";
  r.ReportLineCount = 40;
  r.ReportMeasurementStart = 20;
  m.SupplyCheckFields[93] = "1";
  r.ClearReportLines(m);
  EXPECT_TRUE(r.ReportLines[80].isEmpty());
  EXPECT_TRUE(r.CsvReportLines[3].isEmpty());
  EXPECT_TRUE(r.FlickerCsvLines[30].isEmpty());
  EXPECT_TRUE(m.SupplyCheckFields[93].isEmpty());
  EXPECT_EQ(r.ReportLineCount, 0);
  EXPECT_EQ(r.ReportMeasurementStart, 20);
  EXPECT_TRUE(r.PsqLines[5].isEmpty()) << "the supply-quality lines belong to the test before";
}
