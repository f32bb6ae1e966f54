/*
 * Shared rules of the flicker line builders, and the entry point each block H calls.
 * buildFlickerBlockLines finds the block's Pst once and packs it with the model and the window
 * settings into FlickerInputs, which the four parts then read in turn. The views' parts go through
 * writeJudgedLines, which fills a span of line buffers from a table of PatternLine entries and
 * then adds the Pst and Plt lines.
 */
#include "report/FlickerReport.h"

#include <cstring>

namespace report {

void addPattern(platform::LineText& line, const char* pattern, const FlickerFieldTexts& fields) {
  const char* literal = pattern;  // the text since the last field
  // A "{digits}" closed by "}" is replaced only when its index is below the field count; any other
  // brace stays in the literal text, so "{99}" with fewer fields is printed as written.
  for (const char* p = std::strchr(pattern, '{'); p; p = std::strchr(p + 1, '{')) {
    int n = 0;
    const char* q = p + 1;
    while (*q >= '0' && *q <= '9') n = n * 10 + (*q++ - '0');
    if (*q == '}' && n < int(fields.size())) {
      line << QLatin1StringView(literal, p) << fields[std::size_t(n)];
      // The next search begins after the closing brace.
      p = q;
      literal = q + 1;
    }
  }
  // The text after the last field, or the whole pattern when no field was replaced.
  line << QLatin1StringView(literal);
}

std::optional<bool> analyserVerdict(const FlickerFieldTexts& fields, int field, const FlickerSettings& settings) {
  if (!settings.voltageFluctuations) return std::nullopt;
  return analyser::flickerVerdict(fields[std::size_t(field)]);
}

void addVerdict(platform::LineText& line, std::optional<bool> pass) {
  constexpr int kVerdictColumn = 48;  // as AppendVerdict pads
  if (pass) line.padTo(kVerdictColumn) << (*pass ? "PASS" : "FAIL");
}

void addPst(platform::LineText& line, float pst) { line.fixed(pst, 6, 2); }

void writeJudgedLines(std::span<const PatternLine> patterns, const char* pstLabel, const char* pltLabel, int pstLine,
                      const FlickerInputs& in, std::span<QString> lines) {
  using platform::LineText;
  const FlickerFieldTexts& fields = in.fields();
  const FlickerSettings& s = in.settings;
  for (const PatternLine& l : patterns) {
    LineText line;
    addPattern(line, l.pattern, fields);
    if (l.verdictField) addVerdict(line, analyserVerdict(fields, l.verdictField, s));
    line.writeTo(lines[std::size_t(l.line)]);
  }
  LineText pst;
  if (s.flicker) {
    addPst(pst << pstLabel, in.pst);
    addVerdict(pst, analyser::pstPasses(in.pst));
  }
  pst.writeTo(lines[std::size_t(pstLine)]);
  LineText plt;
  if (s.flicker && s.pltTest)
    addVerdict(plt << pltLabel << fields[analyser::flicker::Plt], analyser::pltPasses(fields[analyser::flicker::Plt]));
  plt.writeTo(lines[std::size_t(pstLine + 1)]);
}

void buildFlickerBlockLines(const analyser::MeasurementModel& model, const FlickerSettings& settings,
                            ReportModel& report) {
  const FlickerInputs in{model, settings, analyser::flickerPst(model.FlickerFields)};
  buildVoltageFluctuationScreenLines(in, report);
  // A recalled report has only its screen lines rebuilt; the section, the variation lines and the
  // rows keep what they hold.
  if (report.Recalled) return;
  buildFlickerSectionLines(in, report);
  buildVoltageVariationLines(in, report);
  // The rows come last because they copy the voltage-variation lines built just before.
  writeFlickerReportRows(in, report);
}

}  // namespace report
