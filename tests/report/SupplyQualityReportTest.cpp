// The supply-quality report as plain functions of the supply-check fields, the report header
// and the nominal values.
#include "report/SupplyQualityReport.h"

#include "platform/ConversionError.h"

#include <gtest/gtest.h>

// Lines print as text when they differ.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using report::SupplyCheckFieldArray;
using report::SupplyNominals;

namespace {

// Fields 0 to 14 are the supply table (voltage low, high, deviation and verdict; the same four for
// frequency; crest phase low, high and verdict; crest factor low, high and verdict; fundamental
// voltage). Order n's voltage is field 13+n and its ratio field 52+n, so order 3 is "3" at field
// 16 and "103" at field 55. Field 93 holds the 39 harmonic verdicts.
SupplyCheckFieldArray typicalFields() {
  SupplyCheckFieldArray f;
  const char* range[] = {"229.6", "230.4", "0.4", "0",     "49.99", "50.01", "0.01", "0",
                         "89.5",  "90.5",  "0",   "1.410", "1.418", "0",     "230.0"};
  for (int i = 0; i < 15; ++i) f[std::size_t(i)] = range[i];
  for (int n = 2; n <= 40; ++n) {
    f[std::size_t(13 + n)] = QString::number(n);
    f[std::size_t(52 + n)] = QString::number(n + 100);
  }
  f[93] = QString(39, '0');
  return f;
}

report::ReportModel headed() {
  report::ReportModel r;
  for (int i = 0; i <= 7; ++i) {
    r.ReportLines[std::size_t(i)] = QString("text %1").arg(i);
    r.CsvReportLines[std::size_t(i)] = QString("csv %1").arg(i);
  }
  return r;
}

// Every line, the last included, must end in CR LF; the empty piece after the final one is
// dropped.
QStringList linesOf(const QByteArray& file) {
  QStringList lines = QString::fromLatin1(file).split("\r\n");
  EXPECT_TRUE(lines.last().isEmpty()) << "every line ends with CR LF";
  lines.removeLast();
  return lines;
}

struct Forms {
  QStringList print, text, csv;
};

// Builds the print, text and CSV forms from the same inputs; by default the nominal is 230 V with
// frequency code 0.
Forms allForms(const SupplyCheckFieldArray& f, const SupplyNominals& n = {"230", 0}) {
  const report::ReportModel r = headed();
  const auto print = report::psqPrintLines(r, f, n);
  return {QStringList(print.begin(), print.end()), linesOf(report::psqTextReportFile(r, f, n)),
          linesOf(report::psqCsvReportFile(r, f, n))};
}

// The CSV rows of the supply table, by label: voltage, frequency, crest phase, crest factor.
QStringList csvRow(const Forms& forms, int row) { return forms.csv[10 + row].split(','); }

}  // namespace

TEST(SupplyQualityReport, LinesOfTheThreeForms) {
  const Forms forms = allForms(typicalFields());
  ASSERT_EQ(forms.print.size(), 64);
  ASSERT_EQ(forms.text.size(), 56);
  ASSERT_EQ(forms.csv.size(), 57);
  for (int i = 0; i <= 6; ++i) {
    EXPECT_EQ(forms.print[i], QString("text %1").arg(i)) << "the header, without line 7";
    EXPECT_EQ(forms.text[i], QString("text %1").arg(i));
    EXPECT_EQ(forms.csv[i], QString("csv %1").arg(i));
  }
  EXPECT_EQ(forms.print[9], QString("Nominal Supply Voltage   : 230"));
  EXPECT_EQ(forms.print[10], QString("Nominal Supply Frequency : 50"));
  EXPECT_EQ(forms.print[17].left(21), QString("Supply Voltage      :"));
  EXPECT_EQ(forms.print[25].left(2), QString("2 "));
  EXPECT_EQ(forms.print[63].left(3), QString("40 "));
  EXPECT_EQ(forms.text[7].left(28), QString("                     Nominal"));
  EXPECT_EQ(forms.text[16], QString("Harmonic   Harmonic Voltage   Harmonic Ratio   Limit   Result"));
  EXPECT_EQ(forms.text[55].left(3), QString("40 "));
  EXPECT_EQ(forms.csv[9], QString(",Nominal, Measured Low, Measured High, Deviation, Allowed Deviation, Result"));
  EXPECT_EQ(forms.csv[14], QString("Fundamental Voltage :,230.0,- ,-,-,-,-"));
  EXPECT_EQ(forms.csv[56], QString("40,40,140,0.10,PASS"));

  std::array<QString, 101> PsqLines;
  std::copy(forms.print.begin(), forms.print.end(), PsqLines.begin());
  const auto pages = report::psqPrintPages(PsqLines);
  EXPECT_EQ(pages[0], forms.print.mid(0, 24));
  EXPECT_EQ(pages[1], forms.print.mid(24));
}

TEST(SupplyQualityReport, AllowedAndComputedDeviations) {
  struct Case {
    const char* volts;
    int frequency;
    const char *phaseLow, *phaseHigh, *factorLow, *factorHigh;
    const char *allowedVolts, *allowedFrequency, *phaseDeviation, *factorDeviation;
  };
  const Case cases[] = {
      {"230", 0, "88.5", "90.9", "1.405", "1.417", "4.60", "0.25", "-1.5", "-0.009"},
      {"230", 1, "89.0", "91.0", "1.414", "1.414", "4.60", "0.30", "1.0", "0.000"},    // a tie takes the high end
      {"115", 0, "91.2", "88.7", "1.417", "1.405", "2.30", "0.25", "-1.3", "-0.009"},  // the order does not matter
      {"240.5", 2, "90", "90", "1.400", "1.428", "4.81", "N/A", "0.0", "-0.014"},      // a tie only in decimal
      {"100", -1, "-5", "1e2", "0", "3", "2.00", "N/A", "-95.0", "1.586"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phaseLow);
    SupplyCheckFieldArray f = typicalFields();
    f[8] = c.phaseLow, f[9] = c.phaseHigh, f[11] = c.factorLow, f[12] = c.factorHigh;
    const Forms forms = allForms(f, {c.volts, c.frequency});
    EXPECT_EQ(csvRow(forms, 0).value(5), QString(c.allowedVolts));
    // For codes outside 0 and 1 the CSV row has no nominal field, so the later fields sit one
    // place earlier.
    const int shift = c.frequency == 0 || c.frequency == 1 ? 0 : -1;  // no nominal: the field is left out
    EXPECT_EQ(csvRow(forms, 1).value(5 + shift), QString(c.allowedFrequency));
    EXPECT_EQ(csvRow(forms, 2).value(4), QString(c.phaseDeviation));
    EXPECT_EQ(csvRow(forms, 3).value(4), QString(c.factorDeviation));
  }
}

// Verdict texts in fields 3, 7, 10 and 13. "0" and "01" pass, and "1", "x" and an empty text fail.
// On the crest rows "-" and "-1" give N/A and also make the allowed column N/A, while on the
// voltage row "-" fails.
TEST(SupplyQualityReport, Results) {
  struct Case {
    const char *voltage, *frequency, *phase, *factor;
    QStringList results;  // voltage, frequency, crest phase, crest factor
    QString phaseAllowed, factorAllowed;
  };
  const Case cases[] = {
      {"0", "0", "0", "0", {"PASS", "PASS", "PASS", "PASS"}, "3.0", "-0.014/+0.006"},
      {"01", "1", "1", "0", {"PASS", "FAIL", "FAIL", "PASS"}, "3.0", "-0.014/+0.006"},
      {"", "x", "-", "-1", {"FAIL", "FAIL", "N/A", "N/A"}, "N/A", "N/A"},
      {"-", "", "", "", {"FAIL", "FAIL", "FAIL", "FAIL"}, "3.0", "-0.014/+0.006"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.results.join(' ').toStdString());
    SupplyCheckFieldArray f = typicalFields();
    f[3] = c.voltage, f[7] = c.frequency, f[10] = c.phase, f[13] = c.factor;
    const Forms forms = allForms(f);
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(csvRow(forms, row).value(6), c.results[row]) << "csv row " << row;
      // The result starts after column 70 of a print row and after column 80 of a text row.
      EXPECT_EQ(forms.print[17 + row].mid(70).trimmed(), c.results[row]) << "print row " << row;
      EXPECT_EQ(forms.text[9 + row].mid(80).trimmed(), c.results[row]) << "text row " << row;
    }
    EXPECT_EQ(csvRow(forms, 2).value(5), c.phaseAllowed);
    EXPECT_EQ(csvRow(forms, 3).value(5), c.factorAllowed);
  }
}

// Character i of field 93 is the verdict of order i+2. Only '0' passes; a missing character fails
// and extra characters are ignored. In "-0A0 ", orders 2, 4 and 6 fail.
TEST(SupplyQualityReport, HarmonicVerdictsAndLimits) {
  struct Case {
    const char* what;
    QString verdicts;
    QStringList failing;
  };
  const Case cases[] = {
      {"all pass", QString(39, '0'), {}},
      {"the fourth character is order 5", "0001" + QString(35, '0'), {"5"}},
      {"38 characters: order 40 has none", QString(38, '0'), {"40"}},
      {"60 characters", QString(60, '0'), {}},
      {"none", "", {"2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                    "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27",
                    "28", "29", "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40"}},
      {"anything but 0 fails", "-0A0 " + QString(34, '0'), {"2", "4", "6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SupplyCheckFieldArray f = typicalFields();
    f[93] = c.verdicts;
    const Forms forms = allForms(f);
    QStringList failing;
    for (int n = 2; n <= 40; ++n) {
      const QStringList csv = forms.csv[16 + n].split(',');
      ASSERT_EQ(csv.value(0), QString::number(n));
      if (csv.value(4) == "FAIL") failing << csv.value(0);
      // From column 56 on, the text and print rows hold exactly the CSV verdict.
      EXPECT_EQ(forms.text[15 + n].mid(56), csv.value(4));
      EXPECT_EQ(forms.print[23 + n].mid(56), csv.value(4));
    }
    EXPECT_EQ(failing, c.failing);
  }
  // The limits by order.
  const Forms forms = allForms(typicalFields());
  QStringList limits;
  // Limits for orders 2 to 12, then order 40's, from the fourth CSV field.
  for (int n = 2; n <= 12; ++n) limits << forms.csv[16 + n].split(',').value(3);
  EXPECT_EQ(limits,
            (QStringList{"0.20", "0.90", "0.20", "0.40", "0.20", "0.30", "0.20", "0.20", "0.20", "0.10", "0.10"}));
  EXPECT_EQ(forms.csv[56].split(',').value(3), QString("0.10"));
}

TEST(SupplyQualityReport, FixedColumns) {
  const Forms forms = allForms(typicalFields());
  // Gives 1-based columns, matching the column numbers in the comments below.
  const auto columnOf = [](const QString& line, const QString& text) { return line.indexOf(text) + 1; };
  // Print form: measured low at 23, high 34, deviation 45, allowed 59 (the crest factor's at
  // 55), result 71; 74 characters, the fundamental row 71.
  EXPECT_EQ(forms.print[17], QString("Supply Voltage      : 229.6      230.4      0.4           4.60        PASS"));
  EXPECT_EQ(columnOf(forms.print[20], "-0.014/+0.006"), 55);
  EXPECT_EQ(forms.print[21].size(), 71);
  EXPECT_EQ(forms.print[21], QString("Fundamental Voltage : 230.0      -          -             -           -"));
  // Text form: nominal at 23, then 33, 44, 56, 69 (the crest factor's 65) and 81; 84 and 81.
  EXPECT_EQ(forms.text[9],
            QString("Supply Voltage      : 230       229.6      230.4       0.4          4.60        PASS"));
  EXPECT_EQ(columnOf(forms.text[12], "-0.014/+0.006"), 65);
  EXPECT_EQ(forms.text[13].size(), 81);
  for (int row = 9; row <= 12; ++row) EXPECT_EQ(forms.text[row].size(), 84);
  for (int row = 17; row <= 20; ++row) EXPECT_EQ(forms.print[row].size(), 74);
  // Harmonic rows: order at 1, voltage 18, ratio 36, limit 48, result 57; 60 characters.
  EXPECT_EQ(forms.text[18], QString("3                3                 103         0.90     PASS"));
  EXPECT_EQ(forms.print[26], forms.text[18]);
}

// Overlong values still leave the print row at 74 characters and the text row at 84, each ending
// in its own result, so values are cut in the fixed-column forms. The CSV keeps the whole value.
TEST(SupplyQualityReport, AValueLongerThanItsGapKeepsTheResultWhole) {
  SupplyCheckFieldArray f = typicalFields();
  f[2] = QString(40, '7');   // the voltage deviation runs past the allowed and result columns
  f[4] = QString(100, '4');  // the low frequency past the whole row
  f[16] = QString(70, '3');  // a harmonic voltage past its row
  // A voltage verdict of "1" makes the row with the overlong deviation end in FAIL.
  f[3] = "1";
  const Forms forms = allForms(f);
  for (const QString& row : {forms.print[17], forms.text[9]}) {
    EXPECT_TRUE(row.endsWith("FAIL")) << row.toStdString();
    EXPECT_EQ(row.size(), row == forms.print[17] ? 74 : 84);
  }
  EXPECT_TRUE(forms.print[18].endsWith("PASS"));
  EXPECT_TRUE(forms.text[10].endsWith("PASS"));
  EXPECT_TRUE(forms.text[17].endsWith("PASS")) << forms.text[17].toStdString();
  EXPECT_EQ(forms.text[17].size(), 60);
  EXPECT_EQ(csvRow(forms, 0).value(4), f[2]) << "the CSV form holds the whole value";
}

// Frequency code -1: the nominal line stops after its colon, the CSV row loses its nominal field
// and the allowed column shows N/A in every form.
TEST(SupplyQualityReport, NoNominalFrequencyStatesNoTolerance) {
  const Forms forms = allForms(typicalFields(), {"230", -1});
  EXPECT_EQ(forms.print[10], QString("Nominal Supply Frequency : "));
  EXPECT_EQ(forms.csv[11], QString("Supply Frequency    :,49.99,50.01,0.01,N/A,PASS"));
  EXPECT_EQ(forms.text[10].mid(20, 14), QString(":           49"));
  EXPECT_EQ(forms.text[10].mid(68, 3), QString("N/A"));
  EXPECT_EQ(forms.print[18].mid(58, 3), QString("N/A"));
}

// A text that is not a plain decimal number, with a unit, a comma or nothing at all, makes each of
// the three builders throw ConversionError, quoting the text.
TEST(SupplyQualityReport, TextsThatAreNotNumbersBuildNothing) {
  struct Case {
    const char* what;
    int field;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"nominal voltage empty", -1, "", "'' is not a valid floating point value"},
      {"nominal voltage with its unit", -1, "230V", "'230V' is not a valid floating point value"},
      {"crest phase low empty", 8, "", "'' is not a valid floating point value"},
      {"crest phase high", 9, "9O.5", "'9O.5' is not a valid floating point value"},
      {"crest factor low with a comma", 11, "1,41", "'1,41' is not a valid floating point value"},
      {"crest factor high empty", 12, "", "'' is not a valid floating point value"},
  };
  const report::ReportModel r = headed();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SupplyCheckFieldArray f = typicalFields();
    SupplyNominals n{"230", 0};
    (c.field < 0 ? n.voltage : f[std::size_t(c.field)]) = c.text;
    for (const auto& build : std::initializer_list<std::function<void()>>{[&] { report::psqPrintLines(r, f, n); },
                                                                          [&] { report::psqTextReportFile(r, f, n); },
                                                                          [&] { report::psqCsvReportFile(r, f, n); }}) {
      try {
        build();
        // Reached only if a builder returned instead of throwing.
        ADD_FAILURE() << "built";
      } catch (const platform::ConversionError& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
}
