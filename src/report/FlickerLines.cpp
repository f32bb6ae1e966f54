#include "report/FlickerReport.h"

#include <cstring>

namespace report {

void AddPattern(platform::LineText& line, const char* pattern, const FlickerFieldTexts& fields) {
  const char* literal = pattern;  // the text since the last field
  for (const char* p = std::strchr(pattern, '{'); p; p = std::strchr(p + 1, '{')) {
    int n = 0;
    const char* q = p + 1;
    while (*q >= '0' && *q <= '9') n = n * 10 + (*q++ - '0');
    if (*q == '}' && n < int(fields.size())) {
      line << QLatin1StringView(literal, p) << fields[std::size_t(n)];
      p = q;
      literal = q + 1;
    }
  }
  line << QLatin1StringView(literal);
}

std::optional<bool> AnalyserVerdict(const FlickerFieldTexts& fields, int field, const FlickerSettings& settings) {
  if (!settings.voltageFluctuations) return std::nullopt;
  return analyser::FlickerVerdict(fields[std::size_t(field)]);
}

void AddVerdict(platform::LineText& line, std::optional<bool> pass) {
  constexpr int kVerdictColumn = 48;  // as AppendVerdict pads
  if (pass) line.padTo(kVerdictColumn) << (*pass ? "PASS" : "FAIL");
}

void AddPst(platform::LineText& line, float pst) { line.fixed(pst, 6, 2); }

void BuildFlickerBlockLines(const analyser::MeasurementModel& model, const FlickerSettings& settings,
                            ReportModel& report) {
  const FlickerInputs in{model, settings, analyser::FlickerPst(model.FlickerFields)};
  BuildVoltageFluctuationScreenLines(in, report);
  BuildFlickerSectionLines(in, report);
  BuildVoltageVariationLines(in, report);
  WriteFlickerReportRows(in, report);
}

}  // namespace report
