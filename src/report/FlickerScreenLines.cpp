// The lines of the voltage-fluctuation view: labels of 33 characters with the colon in
// column 32, the analyser's verdicts and the Pst and Plt judgements from column 49.
#include "report/FlickerReport.h"

namespace report {
namespace {

namespace f = analyser::flicker;

struct ScreenLine {
  int line;
  const char* pattern;
  int verdictField;  // 0: none
};

constexpr ScreenLine kScreenLines[] = {
    {2, "                         within: {19}% and {18}% ", 0},
    {3, "                 Extreme levels: {24}% and {23}%", 0},
    {4, "          Tolerance band centre: {21}%", 0},
    {6, "                       Duration: {22} Seconds", 0},
    {8, "                         d(max): {25}% ", f::DMaxVerdict},
    {9, "Last duration of d(t) over 3.3%: {29} Seconds", 0},
    {10, "               t(max) over 3.3%: {30} Seconds", f::TMaxVerdict},
    {12, "           Greatest d(c) upward: {31}% ", 0},
    {13, "         Greatest d(c) downward: {32}% ", 0},
    {14, "           Last d(c) difference: {33}% ", 0},
    {15, "                   Maximun d(c): {34}% ", f::DcVerdict},
};

QString presentState(const QString& field) {
  if (field.startsWith(QLatin1Char('0'))) return QStringLiteral("Steady");
  if (field.startsWith(QLatin1Char('1'))) return QStringLiteral("Transition ");
  if (field.startsWith(QLatin1Char('2'))) return QStringLiteral("Extended Change");
  return {};
}

}  // namespace

void BuildVoltageFluctuationScreenLines(const FlickerFieldTexts& fields, const FlickerSettings& s, ReportModel& r) {
  auto& lines = r.VoltageFluctuationScreenLines;
  lines[1] = QStringLiteral("     Variation over last 1000ms: ") + fields[f::Variation].mid(1, 10) +
             QStringLiteral("% ");
  lines[5] = QStringLiteral("                  Present state:  ") + presentState(fields[f::PresentState]);
  for (int empty : {7, 11, 16}) lines[std::size_t(empty)].clear();
  for (const ScreenLine& l : kScreenLines) {
    const auto verdict = l.verdictField ? AnalyserVerdict(fields, l.verdictField, s) : std::nullopt;
    lines[std::size_t(l.line)] = WithVerdict(FlickerLine(l.pattern, fields), verdict);
  }
  const float pst = analyser::FlickerPst(fields);
  lines[17] = s.flicker ? AppendVerdict(QStringLiteral("         Short Term Flicker Pst: ") + PstText(pst),
                                        analyser::PstPasses(pst))
                        : QString();
  lines[18] = s.flicker && s.pltTest
                  ? AppendVerdict(QStringLiteral("          Long Term Flicker Plt: ") + fields[f::Plt],
                                  analyser::PltPasses(fields[f::Plt]))
                  : QString();
}

}  // namespace report
