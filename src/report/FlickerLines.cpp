#include "report/FlickerReport.h"

#include "platform/Numbers.h"

namespace report {

QString FlickerLine(const char* pattern, const FlickerFieldTexts& fields) {
  QString out;
  for (const char* p = pattern; *p; ++p) {
    if (*p == '{') {
      int n = 0;
      const char* q = p + 1;
      while (*q >= '0' && *q <= '9') n = n * 10 + (*q++ - '0');
      if (*q == '}' && n < int(fields.size())) {
        out += fields[std::size_t(n)];
        p = q;
        continue;
      }
    }
    out += QLatin1Char(*p);
  }
  return out;
}

std::optional<bool> AnalyserVerdict(const FlickerFieldTexts& fields, int field, const FlickerSettings& settings) {
  if (!settings.voltageFluctuations) return std::nullopt;
  return analyser::FlickerVerdict(fields[std::size_t(field)]);
}

QString WithVerdict(const QString& line, std::optional<bool> pass) { return pass ? AppendVerdict(line, *pass) : line; }

QString PstText(float pst) { return platform::formatFixed(pst, 6, 2); }

void BuildFlickerBlockLines(const analyser::MeasurementModel& model, const FlickerSettings& settings,
                            ReportModel& report) {
  BuildVoltageFluctuationScreenLines(model.FlickerFields, settings, report);
  BuildFlickerSectionLines(model, settings, report);
  BuildVoltageVariationLines(model.FlickerFields, settings, report);
  WriteFlickerReportRows(model.FlickerFields, settings, report);
}

}  // namespace report
