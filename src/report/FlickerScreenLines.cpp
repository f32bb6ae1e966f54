// The lines of the voltage-fluctuation view: labels of 33 characters with the colon in
// column 32, the analyser's verdicts and the Pst and Plt judgements from column 49.
#include "report/FlickerReport.h"

namespace report {
namespace {

namespace f = analyser::flicker;

constexpr PatternLine kScreenLines[] = {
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

const char* presentState(const QString& field) {
  if (field.startsWith(QLatin1Char('0'))) return "Steady";
  if (field.startsWith(QLatin1Char('1'))) return "Transition ";
  if (field.startsWith(QLatin1Char('2'))) return "Extended Change";
  return "";
}

}  // namespace

// The variation reading drops the field's first character and shows at most the next ten.
void buildVoltageFluctuationScreenLines(const FlickerInputs& in, ReportModel& r) {
  using platform::LineText;
  const FlickerFieldTexts& fields = in.fields();
  auto& lines = r.VoltageFluctuationScreenLines;
  (LineText() << "     Variation over last 1000ms: " << QStringView(fields[f::Variation]).mid(1, 10) << "% ")
      .writeTo(lines[1]);
  (LineText() << "                  Present state:  " << presentState(fields[f::PresentState])).writeTo(lines[5]);
  // No pattern writes these lines, so they are emptied each block and keep nothing from an earlier
  // one.
  for (int empty : {7, 11, 16}) lines[std::size_t(empty)].clear();
  writeJudgedLines(kScreenLines, "         Short Term Flicker Pst: ", "          Long Term Flicker Plt: ", 17, in,
                   lines);
}

}  // namespace report
