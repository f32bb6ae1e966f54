/*
 * Checks the bytes of the text and CSV report files built from a ReportModel and the file names
 * derived from a report's path. The helpers fill every line slot with a tag naming its array and
 * index, so an expected file reads as a concatenation of tag ranges. The cases cover harmonics,
 * class C by waveform and flicker choices, short and empty counts, and 8-bit output with CRLF line
 * ends.
 */
#include "report/ReportFiles.h"

#include <gtest/gtest.h>

using report::ReportChoice;
using report::ReportModel;

namespace {

// Tags each slot with its array's letter (t text, c CSV, f flicker text, g flicker CSV) and its
// index, so a file shows exactly which slots it took; the count is cut to 8 bits, as
// ReportLineCount holds.
ReportModel numbered(int count) {
  ReportModel r;
  for (int i = 0; i < ReportModel::kLines; ++i) {
    r.ReportLines[std::size_t(i)] = QStringLiteral("t%1").arg(i);
    r.CsvReportLines[std::size_t(i)] = QStringLiteral("c%1").arg(i);
  }
  for (int i = 0; i < ReportModel::kSectionLines; ++i) {
    r.FlickerReportLines[std::size_t(i)] = QStringLiteral("f%1").arg(i);
    r.FlickerCsvLines[std::size_t(i)] = QStringLiteral("g%1").arg(i);
  }
  r.ReportLineCount = std::uint8_t(count);
  return r;
}

// Requires every line, the last too, to end in CRLF; the split then leaves one empty string after
// the final terminator, which removeLast drops, so "a\r\nb\r\n" gives {a, b} and an empty file
// gives no lines.
QStringList lines(const QByteArray& file) {
  EXPECT_TRUE(file.isEmpty() || file.endsWith("\r\n"));
  QStringList l = QString::fromLatin1(file).split("\r\n");
  l.removeLast();
  return l;
}

// Both ends are included: range("t", 0, 2) is t0, t1, t2.
QStringList range(const char* prefix, int first, int last) {
  QStringList l;
  for (int i = first; i <= last; ++i) l << QStringLiteral("%1%2").arg(prefix).arg(i);
  return l;
}

}  // namespace

// A count of 60 gives 61 text lines (0..60) but 60 CSV lines (0..59): the text file takes count +
// 1 slots and the CSV count.
TEST(ReportFiles, HarmonicsTextHasOneLineMoreThanCsv) {
  ReportModel r = numbered(60);
  EXPECT_EQ(lines(report::textReportFile(r, {})), range("t", 0, 60));
  EXPECT_EQ(lines(report::csvReportFile(r, {})), range("c", 0, 59));
  ReportModel empty = numbered(0);
  EXPECT_EQ(lines(report::csvReportFile(empty, {})), QStringList{}) << "a count of 0 writes no CSV line";
  ReportModel recalled = numbered(81);
  // A count of 81 would ask for slots 0..81; the text stops at slot 80, the last, so 81 lines come
  // out.
  EXPECT_EQ(lines(report::textReportFile(recalled, {})).size(), 81) << "never past line 80";
}

// The count of 12 is ignored and both files hold slots 0..40; each call also rewrites
// ReportLineCount (40 after the text file, 41 after the CSV), so the order of the calls decides
// what the model holds afterwards.
TEST(ReportFiles, ClassCByWaveformCoversLines0To40) {
  ReportChoice c;
  c.classCByWaveform = true;
  ReportModel r = numbered(12);
  EXPECT_EQ(lines(report::textReportFile(r, c)), range("t", 0, 40));
  EXPECT_EQ(r.ReportLineCount, 40);
  EXPECT_EQ(lines(report::csvReportFile(r, c)), range("c", 0, 40));
  EXPECT_EQ(r.ReportLineCount, 41);
}

TEST(ReportFiles, FlickerFiles) {
  ReportChoice c;
  c.flicker = true;
  ReportModel r = numbered(50);
  // Flicker text is the header slots 0..6, flicker slots 0..16, then the whole harmonics text
  // 0..count.
  EXPECT_EQ(lines(report::textReportFile(r, c)), range("t", 0, 6) + range("f", 0, 16) + range("t", 0, 50));
  c.flickerSeverity = true;
  EXPECT_EQ(lines(report::textReportFile(r, c)),
            range("t", 0, 6) + range("f", 0, 23) + range("t", 35, 49) + range("t", 0, 50));
  // With severity the CSV's last section runs from slot 30 to count - 1, here c30..c49.
  EXPECT_EQ(lines(report::csvReportFile(r, c)), range("c", 0, 6) + range("g", 0, 21) + range("c", 30, 49));
  ReportModel shortOne = numbered(30);
  // With a count of 30 that section is empty and the file ends after g21.
  EXPECT_EQ(lines(report::csvReportFile(shortOne, c)), range("c", 0, 6) + range("g", 0, 21));
}

// The companion name swaps the last three characters of the file name for KRC, or the whole name
// when it is shorter: "_psq.b" becomes "_psKRC" and "x." becomes "KRC". The recalled name first
// takes "_psq", in any case, out of the file name, so "x_psq" leaves "x", which becomes "KRC".
TEST(ReportFiles, CompanionNames) {
  // Named from the file name alone: a short name never reaches into its folder.
  struct Case {
    const char* report;
    const char* companion;
    const char* recalled;
  };
  const Case cases[] = {
      {"/data/Pump 3.TXT", "/data/Pump 3.KRC", "/data/Pump 3.KRC"},
      {"/data/Pump 3_psq.txt", "/data/Pump 3_psq.KRC", "/data/Pump 3.KRC"},
      {"/data/Pump 3_PSQ.TXT", "/data/Pump 3_PSQ.KRC", "/data/Pump 3.KRC"},
      {"/runs_psq/Pump_psq.txt", "/runs_psq/Pump_psq.KRC", "/runs_psq/Pump.KRC"},
      {"/data/abc", "/data/KRC", "/data/KRC"},
      {"/data/x.", "/data/KRC", "/data/KRC"},
      {"/data/.b", "/data/KRC", "/data/KRC"},
      {"/data/_psq.b", "/data/_psKRC", "/data/KRC"},
      {"/data/x_psq", "/data/x_KRC", "/data/KRC"},
      {"Pump.TXT", "Pump.KRC", "Pump.KRC"},
      {"t", "KRC", "KRC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(report::companionConfigurationName(c.report), QString(c.companion)) << c.report;
    EXPECT_EQ(report::recalledConfigurationName(c.report), QString(c.recalled)) << c.report;
  }
}

// The first ".txt" in the file name, in any case, is removed (".csv" when csv is set) and "_psq"
// plus the lower-case extension appended: "my.txtfile.TXT" becomes "myfile.TXT_psq.txt". In text
// mode ".CSV" stays in the name.
TEST(ReportFiles, SupplyQualityCompanionNames) {
  struct Case {
    const char* report;
    bool csv;
    const char* companion;
  };
  const Case cases[] = {
      {"/data/Pump 3.TXT", false, "/data/Pump 3_psq.txt"},
      {"/data/Data.txt.txt", false, "/data/Data.txt_psq.txt"},
      {"/data/Run.csv", true, "/data/Run_psq.csv"},
      {"/data/Run.CSV", false, "/data/Run.CSV_psq.txt"},
      {"/data/Report", false, "/data/Report_psq.txt"},
      {"/data/my.txtfile.TXT", false, "/data/myfile.TXT_psq.txt"},  // the first one in the name
      {"/runs.txt/Report", false, "/runs.txt/Report_psq.txt"},      // never in the folder
      {"/runs.csv/a.CsV", true, "/runs.csv/a_psq.csv"},
      {"Run.TXT", false, "Run_psq.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(report::supplyQualityCompanionName(c.report, c.csv), QString(c.companion)) << c.report;
}

// A count of 0 still writes slot 0, and each character, the euro sign included, becomes a single
// byte of the 8-bit code page.
TEST(ReportFiles, EightBitText) {
  ReportModel r;
  r.ReportLines[0] = QString::fromUtf8("Zoë €");
  r.ReportLineCount = 0;
  EXPECT_EQ(report::textReportFile(r, {}), QByteArray("Zo\xeb \x80\r\n"));
}
