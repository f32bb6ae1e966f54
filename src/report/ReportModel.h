#pragma once
// The report of a test held in memory: numbered lines, each in a text form laid out in fixed
// columns and a CSV form with the same index, plus the sections of a flicker report and the
// supply-quality lines. Line builders write both forms of a line together.

#include "analyser/MeasurementModel.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace report {

// How much of a recalled file the report holds: all of it, its first lines, or (when its first
// line is longer than what is read) the start of that line.
enum class RecalledExtent : std::uint8_t { Whole, FirstLines, StartOfFirstLine };

struct ReportModel {
  static constexpr int kLines = 81;
  static constexpr int kSectionLines = 31;

  std::array<QString, kLines> ReportLines;
  std::array<QString, kLines> CsvReportLines;
  std::uint8_t ReportLineCount = 0;
  std::uint8_t ReportMeasurementStart = 0;
  std::array<QString, kSectionLines> VoltageVariationLines;
  std::array<QString, kSectionLines> VoltageFluctuationScreenLines;
  std::array<QString, kSectionLines> FlickerReportLines;
  std::array<QString, kSectionLines> FlickerCsvLines;
  std::array<QString, 101> PsqLines;
  // A supply-check block has been stored since the report was last cleared: only then do the
  // supply-check fields belong to this report.
  bool SupplyCheckDecoded = false;
  // The results of a manual switching run have been written since the report was cleared.
  bool ManualResults = false;
  // A report read back from a text file, until the report is next cleared: it has no CSV
  // form, and the configuration read beside it (none when it could not be read) is the one
  // a text save writes beside it again.
  bool Recalled = false;
  std::optional<QByteArray> RecalledConfiguration;
  // The recalled file and how much of it the report holds: when it went on past that, only its
  // head is on hand, and saving it over itself would shorten it.
  QString RecalledPath;
  RecalledExtent RecalledKept = RecalledExtent::Whole;
  bool recalledCut() const { return Recalled && RecalledKept != RecalledExtent::Whole; }

  // A finished report keeps what makes it that report until the next test starts: a recalled
  // one all its lines, a manual switching run its results rows. The harmonics blocks leave such
  // a report alone; what the flicker blocks leave is theirs to say.
  bool held() const { return Recalled || ManualResults; }

  // A harmonic row as last built: what it was built from, and its two lines as written (shared
  // with the report's). A row whose inputs are the same and whose lines were not replaced
  // since is not built again.
  struct BuiltRow {
    std::u16string inputs;
    QString text, csv;
  };
  std::array<BuiltRow, kLines> BuiltHarmonicRows;
  // The load current line of the flicker section as last built, and what from: the extremes
  // it shows seldom move, while every block H rewrites the section.
  struct BuiltLoadCurrentLine {
    std::array<float, 4> extremes{};
    QString rangeCode, crestFactor, text;
  };
  BuiltLoadCurrentLine BuiltFlickerLoadCurrent;

  // Empties the report, the supply-check fields and the supply-quality lines that belong to
  // it; the measurement start stays.
  void ClearReportLines(analyser::MeasurementModel& model);
  // The report cleared, then its text form replaced by the lines of a file (at most 81);
  // the count names the last line, so a recall and a text save give back the same file.
  void recallReportLines(const QStringList& lines, std::optional<QByteArray> configuration,
                         analyser::MeasurementModel& model, const QString& path = {},
                         RecalledExtent kept = RecalledExtent::Whole);
};

// Pads a text with blanks to at least width characters; a longer text comes back whole.
// A lone "-" is centred about a third of the way into its field instead.
QString PadReportField(const QString& text, int width);
// The text padded to 48 characters, then "PASS" or "FAIL".
QString AppendVerdict(const QString& text, bool pass);

// What the eight header lines show.
struct ReportHeader {
  QString firmwareVersion;
  std::int32_t reportNumber = 0;
  QString statusText;
  QDateTime testStart;
  QLocale locale = QLocale::system();  // names the month
  QString duration;                    // the duration field as typed
  QString equipment, serialNumber, testedBy;
  bool manualSwitching = false;
  float supplyRmsMax = 0, supplyRmsMin = 0, supplyPeakMax = 0, frequencyMax = 0, frequencyMin = 0;
};

// What the date line states besides the start time.
struct TestedOn {
  QString duration;  // the duration field as typed
  bool manualSwitching = false;
};

// Lines 0 to 7 of both forms.
void BuildReportHeaderLines(const ReportHeader& header, ReportModel& report);
// Line 2 of both forms, the date and duration of the test; rewritten alone when the duration
// sent to the analyser differs from the one the report was opened with. A month name the
// report files' code page cannot hold is written in English.
void writeTestedOnLine(const QDateTime& testStart, const QString& duration, bool manualSwitching, ReportModel& report,
                       const QLocale& locale = QLocale::system());

}  // namespace report
