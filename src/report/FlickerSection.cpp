// The EN 61000-3-3 section of the text and CSV reports, and the summary lines of a flicker
// report.
#include "report/FlickerReport.h"

#include "report/HarmonicsReport.h"

#include <bit>
#include <bitset>

namespace report {
namespace {

namespace f = analyser::flicker;
using platform::LineText;

// The line with its first ":" replaced.
LineText& firstColonTo(LineText& to, QStringView line, const char* with) {
  // Only the first colon is replaced. With ":", the line "Test Method          : EN61000-3-3:2013"
  // becomes "Test Method          :, EN61000-3-3:2013", so the standard's own colon is kept. A
  // line without a colon is copied whole.
  const qsizetype at = line.indexOf(u':');
  if (at < 0) return to << line;
  return to << line.left(at) << with << line.mid(at + 1);
}

// A fixed verdict word after the text section's limits, or the CSV's comma and word.
LineText& verdictWord(LineText& to, std::optional<bool> pass, const char* before) {
  // Without a verdict nothing is added, not even the separator given in before.
  if (pass) to << before << (*pass ? "PASS" : "FAIL");
  return to;
}

// Index 0 is 500ms; every other index is taken as 200ms.
const char* dtLimit(const FlickerSettings& s) { return s.dtLimitIndex == 0 ? "500ms" : "200ms"; }

// "905.0 W   923.0 VA": the load power and the apparent power with their units.
LineText& power(LineText& to, const FlickerSettings& s) {
  return to << QStringView(s.loadPower).trimmed() << " " << QStringView(s.loadPowerUnit).trimmed() << "   "
            << QStringView(s.apparentPower).trimmed() << " " << QStringView(s.apparentPowerUnit).trimmed();
}

// The lines of a section one block writes; those it does not write are emptied.
class SectionLines {
public:
  // written_ starts empty with each instance, so which lines get cleared depends only on what this
  // block set.
  explicit SectionLines(std::array<QString, ReportModel::kSectionLines>& lines) : lines_(lines) {}
  void set(int i, const LineText& text) {
    text.writeTo(lines_[std::size_t(i)]);
    written_.set(std::size_t(i));
  }
  void set(int i, const char* text) { set(i, LineText() << text); }
  void pattern(int i, const char* pattern, const FlickerFieldTexts& fields) {
    LineText line;
    addPattern(line, pattern, fields);
    set(i, line);
  }
  // Marks a line written by other means.
  QString& keep(int i) {
    // Without this mark, clearTheRest would empty the line that writeLoadCurrentLine fills in
    // place.
    written_.set(std::size_t(i));
    return lines_[std::size_t(i)];
  }
  // Call this once, after every set of the block. A line that is set only under a condition, such
  // as Pst or Plt, is then emptied when its test is not ticked.
  void clearTheRest() {
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (!written_.test(i)) lines_[i].clear();
  }

private:
  std::array<QString, ReportModel::kSectionLines>& lines_;
  std::bitset<ReportModel::kSectionLines> written_;
};

// The load current line, built again only when the extremes, the range or the crest factor it
// shows changed, or the line was replaced since.
void writeLoadCurrentLine(const analyser::MeasurementModel& m, const QString& crestFactor, ReportModel& r,
                          QString& line) {
  const auto& e = m.Extremes;
  const std::array<float, 4> extremes{e.LoadCurrentRmsMin, e.LoadCurrentRmsMax, e.LoadCurrentPeakMin,
                                      e.LoadCurrentPeakMax};
  auto& kept = r.BuiltFlickerLoadCurrent;
  // The floats are compared by bit pattern, so a NaN equals an identical NaN, while 0.0 and -0.0
  // differ and force a rebuild.
  const bool same = std::bit_cast<std::array<std::uint32_t, 4>>(extremes) ==
                        std::bit_cast<std::array<std::uint32_t, 4>>(kept.extremes) &&
                    kept.rangeCode == m.CurrentRangeCode && kept.crestFactor == crestFactor;
  // The line is left as it is only when the inputs match, a text was built before, and the line
  // still shares its data with that copy. A line assigned elsewhere since then no longer shares it
  // and is rebuilt.
  if (same && !kept.text.isNull() && line.isSharedWith(kept.text)) return;
  line = FormatLoadCurrentLine(m, crestFactor);
  // Kept for the next block's comparison. After this assignment the line and kept.text share one
  // buffer.
  kept = {extremes, m.CurrentRangeCode, crestFactor, line};
}

}  // namespace

void BuildFlickerSummaryLines(const analyser::MeasurementModel& model, const QString& crestFactor, ReportModel& r) {
  r.ReportLines[8] = FormatLoadCurrentLine(model, crestFactor);
  r.ReportLines[9].clear();
  r.CsvReportLines[9].clear();
  r.ReportLines[10] = QStringLiteral("Test Method          : EN61000-3-3:2013");
  for (int i : {8, 10}) {
    LineText csv;
    firstColonTo(csv, r.ReportLines[std::size_t(i)], ":,").writeTo(r.CsvReportLines[std::size_t(i)]);
  }
  r.ReportMeasurementStart = 11;
  r.ReportLineCount = 11;
}

void buildFlickerSectionLines(const FlickerInputs& in, ReportModel& r) {
  const FlickerFieldTexts& fields = in.fields();
  const FlickerSettings& s = in.settings;
  const auto& field = [&](int n) -> const QString& { return fields[std::size_t(n)]; };
  // Each verdict is nullopt while Voltage Fluctuations is unticked. The d(max), t(max) and d(c)
  // lines then end at their limits with no word.
  const auto dmaxVerdict = analyserVerdict(fields, f::DMaxVerdict, s);
  const auto tmaxVerdict = analyserVerdict(fields, f::TMaxVerdict, s);
  const auto dcVerdict = analyserVerdict(fields, f::DcVerdict, s);
  const bool plt = s.flicker && s.pltTest;

  SectionLines text(r.FlickerReportLines);
  text.set(0, power(LineText() << "Load Power           : ", s)
                  << " Power Factor  " << QStringView(s.powerFactor).trimmed());
  writeLoadCurrentLine(in.model, s.crestFactor, r, text.keep(1));
  text.set(3, "EN 61000-3-3:2013 - Voltage reduction is positive");
  text.set(5, "Voltage Variations");
  text.set(6, LineText() << "           Nominal Voltage: " << s.nominalVoltage << " Vrms");
  text.pattern(7, "  Highest Half-cycle level: {23}%", fields);
  text.pattern(8, "   Lowest Half-cycle level: {24}%", fields);
  text.set(10, verdictWord(LineText() << "                    d(max): " << field(f::DMax) << "%"
                                      << "          Limit: " << s.dmaxLimit,
                           dmaxVerdict, "     "));
  text.set(11, verdictWord(LineText() << "                    t(max): " << field(f::TMax) << "seconds"
                                      << "    Limit: " << dtLimit(s),
                           tmaxVerdict, "  "));
  text.set(13, "   Steady State definition: >1000ms within +/- 0.2%");
  text.pattern(14, "  Largest d(c) change down: {32}%", fields);
  text.pattern(15, "    Largest d(c) change up: {31}%", fields);
  text.set(16, verdictWord(LineText() << "       Largest d(c) change: " << field(f::DcMaxAdjacent) << "%"
                                      << "          Limit: " << s.dcLimit << "%",
                           dcVerdict, "   "));
  text.set(18, "Flicker");
  if (s.flicker) {
    LineText line;
    addPst(line << "    Short Term Flicker Pst: ", in.pst);
    addVerdict(line << "           Limit: 1.00   ", analyser::pstPasses(in.pst));
    text.set(19, line);
  }
  if (plt) {
    LineText line;
    line << "     Long Term Flicker Plt: " << field(f::Plt) << "           Limit: 0.65   ";
    addVerdict(line, analyser::pltPasses(field(f::Plt)));
    text.set(20, line);
  }
  text.set(22, "           Pst Classifier             Plt Calculation");
  text.set(23, "        Duration    Flicker          Interval      Pst");
  text.clearTheRest();

  SectionLines csv(r.FlickerCsvLines);
  csv.set(0, power(LineText() << "Load Power               :,", s));
  csv.set(1, LineText() << "Power Factor             :," << QStringView(s.powerFactor).trimmed());
  const QStringView current = r.FlickerReportLines[1];
  if (const qsizetype crest = current.indexOf(QLatin1StringView("Crest")); crest >= 0) {
    LineText line;
    csv.set(2, firstColonTo(line, current.left(crest), "    :,"));
  }
  csv.set(3, LineText() << "Crest Factor             :," << QStringView(s.crestFactor).trimmed());
  csv.set(5, "EN 61000-3-3:2013 - Voltage reduction is positive");
  csv.set(7, "Voltage Variations");
  csv.set(8, LineText() << "Nominal Voltage          :, " << s.nominalVoltage << " Vrms");
  csv.pattern(9, "Highest Half-cycle level :, {23}%", fields);
  csv.pattern(10, "Lowest Half-cycle level  :, {24}%", fields);
  csv.set(11, "Steady State definition  :,>1000ms within +/- 0.2%");
  csv.pattern(12, "Largest d(c) change down :,{32}%", fields);
  csv.pattern(13, "Largest d(c) change up   :,{31}%", fields);
  csv.set(15, verdictWord(LineText() << "Largest d(c) change      :," << field(f::DcMaxAdjacent) << "%"
                                     << ",Limit: " << s.dcLimit << "%",
                          dcVerdict, ","));
  csv.set(16, verdictWord(LineText() << "d(max)                   :, " << field(f::DMax) << "%,"
                                     << "Limit: " << s.dmaxLimit,
                          dmaxVerdict, ","));
  csv.set(17, verdictWord(LineText() << "t(max)                   :," << field(f::TMax) << "seconds,"
                                     << "Limit: " << dtLimit(s),
                          tmaxVerdict, ","));
  csv.set(19, "Flicker");
  if (s.flicker) {
    LineText line;
    addPst(line << "Short Term Flicker Pst   :,", in.pst);
    // The text before the verdict already ends in a comma, so the verdict needs no separator.
    csv.set(20, verdictWord(line << ",Limit: 1.00,", analyser::pstPasses(in.pst), ""));
  }
  if (plt)
    csv.set(21, verdictWord(LineText() << "Long Term Flicker Plt    :," << field(f::Plt) << ",Limit: 0.65,",
                            analyser::pltPasses(field(f::Plt)), ""));
  csv.set(24, "Pst Classifier,,Plt Calculation,");
  csv.set(25, "Duration,Flicker,Interval,Pst");
  // The same clearing as for the text section, applied to the CSV buffer.
  csv.clearTheRest();
}

}  // namespace report
