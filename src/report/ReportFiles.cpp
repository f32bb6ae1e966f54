#include "report/ReportFiles.h"

#include "platform/Windows1252.h"

#include <QFileInfo>

#include <algorithm>

namespace report {
namespace {

constexpr int kLast = ReportModel::kLines - 1;

template <std::size_t N>
void addLines(QByteArray& out, const std::array<QString, N>& lines, int first, int last) {
  last = std::min(last, int(N) - 1);
  for (int i = std::max(first, 0); i <= last; ++i) out += platform::toWindows1252(lines[std::size_t(i)]) + "\r\n";
}

}  // namespace

QByteArray TextReportFile(ReportModel& r, const ReportChoice& c) {
  QByteArray out;
  if (c.flicker) {
    addLines(out, r.ReportLines, 0, 6);
    addLines(out, r.FlickerReportLines, 0, 16);
    if (c.flickerSeverity) {
      addLines(out, r.FlickerReportLines, 17, 23);
      addLines(out, r.ReportLines, 35, 49);
    }
    addLines(out, r.ReportLines, 0, std::min<int>(r.ReportLineCount, kLast));
    return out;
  }
  if (c.classCByWaveform) r.ReportLineCount = 40;
  addLines(out, r.ReportLines, 0, std::min<int>(r.ReportLineCount, kLast));
  return out;
}

QByteArray CsvReportFile(ReportModel& r, const ReportChoice& c) {
  QByteArray out;
  if (c.flicker) {
    addLines(out, r.CsvReportLines, 0, 6);
    addLines(out, r.FlickerCsvLines, 0, 21);
    if (r.ReportLineCount >= 31) addLines(out, r.CsvReportLines, 30, r.ReportLineCount - 1);
    return out;
  }
  if (c.classCByWaveform) r.ReportLineCount = 41;
  addLines(out, r.CsvReportLines, 0, int(r.ReportLineCount) - 1);
  return out;
}

QString CompanionConfigurationName(const QString& reportName) {
  return reportName.left(std::max<qsizetype>(0, reportName.size() - 3)) + QStringLiteral("KRC");
}

QString RecalledConfigurationName(const QString& reportPath) {
  const QFileInfo info(reportPath);
  QString name = info.fileName();
  const qsizetype at = name.indexOf(QLatin1String("_psq"), 0, Qt::CaseInsensitive);
  if (at >= 0) name.remove(at, 4);
  const QString folder = reportPath.left(reportPath.size() - info.fileName().size());
  return CompanionConfigurationName(folder + name);
}

}  // namespace report
