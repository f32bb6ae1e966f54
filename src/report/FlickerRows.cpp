// The voltage-variation lines and the rows of the report that every block H rewrites after
// the measurement start: the voltage variations, and the flicker results of a continuous
// test with the classifier and, for the 2-hour test, the Pst of each interval and Plt.
#include "report/FlickerReport.h"

#include <algorithm>
#include <array>
#include <utility>

namespace report {
namespace {

namespace f = analyser::flicker;

// Labels of 28 characters, the colon in column 27.
constexpr PatternLine kVariationLines[] = {
    {6, "             Highest Level: {24}%", 0},
    {7, "              Lowest Level: {23}%", 0},
    {8, "                    d(max): {25}% ", f::DMaxVerdict},
    {10, "     Highest d(t) of 500ms: {27}%", f::TMaxVerdict},
    {11, "   Present d(t) over 3.33%: {29} Seconds", 0},
    {12, "   Longest d(t) over 3.33%: {30} Seconds", 0},
    {13, "      Highest Steady State: {31}% ", 0},
    {14, "       Lowest Steady State: {32}%", 0},
    {15, " Max d(c) Between Adjacent: {34}%", f::DcVerdict},
    {16, "      Max d(c) Between Any: {36}%", 0},
};

constexpr int kCsvColonColumn = 27;
constexpr int kVariationRows = 14;  // lines 6..19 go to rows s + 2 .. s + 15

using platform::LineText;

// Rows beyond the report's 81 lines are not written: the measurement start is one of the
// summaries' few values, but nothing is read past the end whatever it holds.
struct Rows {
  ReportModel& r;
  int s;
  bool within(int offset) const { return s + offset >= 0 && s + offset < ReportModel::kLines; }
  void set(int offset, const LineText& text, const LineText& csv) const {
    if (!within(offset)) return;
    text.writeTo(r.ReportLines[std::size_t(s + offset)]);
    csv.writeTo(r.CsvReportLines[std::size_t(s + offset)]);
  }
  void set(int offset, const char* text, const char* csv) const { set(offset, LineText() << text, LineText() << csv); }
  void setCsv(int offset, const LineText& csv) const {
    if (within(offset)) csv.writeTo(r.CsvReportLines[std::size_t(s + offset)]);
  }
};

// The classifier level, "0.1%" to "80%", after blanks to `width` characters.
LineText& level(LineText& to, int k, int width) {
  const QLatin1StringView value(f::kClassifierLevel[std::size_t(k)]);
  return to.blanks(width - value.size() - 1) << value << "%";
}

void writeFlickerResults(const FlickerFieldTexts& fields, const FlickerSettings& s, const Rows& rows) {
  rows.set(21, "Flicker Results : ", "Flicker Results");
  rows.set(22, "                  Pst Classifier          Plt Calculation", "Pst Classifier,,Plt Calculation");
  rows.set(23, "                 Duration       Flicker    Interval     Pst", "Duration,Flicker,Interval,Pst");
  for (int k = 0; k < f::kClassifierLevels; ++k) {
    if (!rows.within(24 + k)) continue;
    const QString& value = fields[std::size_t(f::FirstClassifier + k)];
    LineText text, csv;
    level(text, k, 13) << "       " << value;
    level(csv, k, 4) << " ," << value;
    if (s.pltTest && k < f::kPstIntervals) {
      const QString& pst = fields[std::size_t(f::FirstPst + k)];
      text.number(std::uint64_t(k + 1), 13) << ":        " << pst;
      csv << ",";
      csv.number(std::uint64_t(k + 1)) << ": ," << pst;
    }
    if (s.pltTest && k == 13) text << "          Plt =       " << fields[f::Plt];  // the 50 % row
    if (s.pltTest && k == 12) csv << ",Plt =  ," << fields[f::Plt];                // the 30 % row
    rows.set(24 + k, text, csv);
  }
  rows.setCsv(39, LineText() << "Peak pu ," << fields[f::PeakPu]);
}

// Where a word first stands in the text, or -1; by hand, since a library search costs more to
// set up than these short lines take to scan.
qsizetype wordAt(QStringView text, QStringView word) {
  for (qsizetype i = 0; i + word.size() <= text.size(); ++i)
    if (text[i] == word[0] && text.sliced(i, word.size()) == word) return i;
  return -1;
}

}  // namespace

void buildVoltageVariationLines(const FlickerInputs& in, ReportModel& r) {
  auto& lines = r.VoltageVariationLines;
  for (int empty : {9, 17}) lines[std::size_t(empty)].clear();
  writeJudgedLines(kVariationLines, "    Short Term Flicker Pst: ", "     Long Term Flicker Plt: ", 18, in, lines);
}

// The CSV form is put together from slices of the line, in order, with what goes in between: the
// first ":" becomes " :,", blanks go before the last colon to bring it to its column, and a comma
// before the first verdict word or at the end. None of these holds a letter, so no verdict word
// is made or broken by them, and the line's first one is the CSV's.
void addCsvVoltageVariationLine(LineText& csv, QStringView line) {
  qsizetype leading = 0;
  while (leading < line.size() && line[leading] == u' ') ++leading;
  const QStringView t = line.sliced(leading);
  const qsizetype first = t.indexOf(u':');
  if (first < 0) {
    csv.blanks(kCsvColonColumn);
    return;
  }
  const qsizetype later = t.lastIndexOf(u':');
  // Where the last colon lies once the first became " :,".
  const qsizetype last = later > first ? later + 2 : first + 1;
  const qsizetype pad = kCsvColonColumn - 1 - last;
  qsizetype verdict = wordAt(t, u"PASS");
  if (verdict < 0) verdict = wordAt(t, u"FAIL");

  enum Insert { Colon, Pad, Comma };
  std::array<std::pair<qsizetype, Insert>, 3> cuts{{{first, Colon}}};
  std::size_t count = 1;
  if (later > first) cuts[count++] = {later, Pad};
  if (verdict >= 0) cuts[count++] = {verdict, Comma};
  std::sort(cuts.begin(), cuts.begin() + std::ptrdiff_t(count));
  qsizetype from = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto [at, insert] = cuts[i];
    csv << t.sliced(from, at - from);
    from = at;
    switch (insert) {
      case Colon:
        csv.blanks(later > first ? 0 : pad) << " :,";  // the pad before ":," when this is the last colon
        from = at + 1;
        break;
      case Pad: csv.blanks(pad); break;
      case Comma: csv << ","; break;
    }
  }
  csv << t.sliced(from);
  if (verdict < 0) csv << ",";
}

QString csvVoltageVariationLine(const QString& line) {
  LineText csv;
  addCsvVoltageVariationLine(csv, line);
  QString out;
  csv.writeTo(out);
  return out;
}

void writeFlickerReportRows(const FlickerInputs& in, ReportModel& r) {
  const FlickerSettings& s = in.settings;
  const Rows rows{r, r.ReportMeasurementStart};
  rows.setCsv(1, LineText() << "Voltage Variations        :, ");
  // A finished manual switching run's rows stay whatever the test type chosen since.
  if (!r.ManualResults) {
    if ((s.voltageFluctuations || s.flicker) && !s.manualSwitching) {
      rows.set(1, "Voltage Variations : ", "Voltage Variations        :, ");
      for (int i = 0; i < kVariationRows; ++i) {
        const QString& line = r.VoltageVariationLines[std::size_t(6 + i)];
        LineText csv;
        addCsvVoltageVariationLine(csv, line);
        rows.set(2 + i, LineText() << line, csv);
      }
    }
    if (s.flicker && s.continuous) writeFlickerResults(in.fields(), s, rows);
  }
  r.ReportLineCount = std::uint8_t(std::min(r.ReportMeasurementStart + 39, ReportModel::kLines - 1));
}

}  // namespace report
