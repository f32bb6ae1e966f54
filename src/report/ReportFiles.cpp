#include "report/ReportFiles.h"

#include "platform/TextFileHead.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <utility>

namespace report {
namespace {

constexpr int kLast = ReportModel::kLines - 1;
// A report of 81 lines is a few kilobytes; nothing past this is read back.
constexpr qsizetype kReportBytes = 64 * 1024;

qsizetype fileNameStart(const QString& path) { return path.lastIndexOf(QLatin1Char('/')) + 1; }

template <std::size_t N>
void addLines(QByteArray& out, const std::array<QString, N>& lines, int first, int last) {
  last = std::min(last, int(N) - 1);
  for (int i = std::max(first, 0); i <= last; ++i) out += platform::toWindows1252(lines[std::size_t(i)]) + "\r\n";
}

}  // namespace

QByteArray textReportFile(ReportModel& r, const ReportChoice& c) {
  QByteArray out;
  if (r.Recalled) {
    addLines(out, r.ReportLines, 0, r.ReportLineCount);
    return out;
  }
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

QByteArray csvReportFile(ReportModel& r, const ReportChoice& c) {
  QByteArray out;
  if (c.flicker) {
    addLines(out, r.CsvReportLines, 0, 6);
    addLines(out, r.FlickerCsvLines, 0, 21);
    // A manual switching run's results start right after the measurement start; they reach
    // the CSV file from their heading on, as the whole report reaches the text file.
    const int tail = r.ManualResults ? std::min(r.ReportMeasurementStart + 2, 30) : 30;
    if (r.ReportLineCount > tail) addLines(out, r.CsvReportLines, tail, r.ReportLineCount - 1);
    return out;
  }
  if (c.classCByWaveform) r.ReportLineCount = 41;
  addLines(out, r.CsvReportLines, 0, int(r.ReportLineCount) - 1);
  return out;
}

TextReportRead readTextReport(const QString& path) {
  // One byte past the bound tells whether the file goes on.
  QByteArray bytes = platform::readFileHead(path, kReportBytes + 1);
  TextReportRead read;
  if (bytes.size() > kReportBytes) {
    read.kept = RecalledExtent::FirstLines;
    // A line the bound cuts in two is left out, unless it is the only one.
    const bool endsOnLine = bytes.endsWith('\n') || bytes[kReportBytes - 1] == '\n';
    bytes.truncate(kReportBytes);
    if (!endsOnLine) {
      const qsizetype lastEnd = bytes.lastIndexOf('\n');
      if (lastEnd < 0) read.kept = RecalledExtent::StartOfFirstLine;
      else bytes.truncate(lastEnd + 1);
    }
  }
  if (bytes.endsWith('\n')) bytes.chop(1);  // a final line end starts no further line
  QList<QByteArray> lines = bytes.split('\n');
  if (lines.size() > ReportModel::kLines) {
    const auto empty = [](const QByteArray& line) { return line.isEmpty() || line == "\r"; };
    if (!std::all_of(lines.begin() + ReportModel::kLines, lines.end(), empty)) read.kept = RecalledExtent::FirstLines;
    lines.resize(ReportModel::kLines);
  }
  for (const QByteArray& line : lines)
    read.lines << platform::fromWindows1252(line.endsWith('\r') ? line.chopped(1) : line);
  return read;
}

namespace {

// "its first 73 lines", "its first line", "the start of its first line"; and whether that is
// more than one line.
std::pair<QString, bool> keptOfRecalledFile(const ReportModel& r) {
  if (r.RecalledKept == RecalledExtent::StartOfFirstLine) return {QStringLiteral("the start of its first line"), false};
  const int lines = int(r.ReportLineCount) + 1;
  if (lines == 1) return {QStringLiteral("its first line"), false};
  return {QStringLiteral("its first %1 lines").arg(lines), true};
}

}  // namespace

QString recalledCutNote(const ReportModel& report) {
  if (!report.recalledCut()) return {};
  const auto [kept, several] = keptOfRecalledFile(report);
  return QStringLiteral("The file is longer: only %1 %2 shown, printed and saved.")
      .arg(kept, several ? QStringLiteral("are") : QStringLiteral("is"));
}

QString recalledCutQuestion(const ReportModel& report, const QString& fileName) {
  return QStringLiteral(
             "%1 is longer than a report can hold. Saving it replaces it with %2 and the rest is lost. "
             "Replace it?")
      .arg(fileName, keptOfRecalledFile(report).first);
}

QString companionConfigurationName(const QString& reportPath) {
  const qsizetype nameStart = fileNameStart(reportPath);
  return reportPath.left(std::max(nameStart, reportPath.size() - 3)) + QStringLiteral("KRC");
}

QString supplyQualityCompanionName(const QString& reportPath, bool csv) {
  const QString extension = csv ? QStringLiteral(".csv") : QStringLiteral(".txt");
  QString path = reportPath;
  const qsizetype at = path.indexOf(extension, fileNameStart(path), Qt::CaseInsensitive);
  if (at >= 0) path.remove(at, extension.size());
  return path + QStringLiteral("_psq") + extension;
}

QString recalledConfigurationName(const QString& reportPath) {
  QString path = reportPath;
  const qsizetype at = path.indexOf(QLatin1String("_psq"), fileNameStart(path), Qt::CaseInsensitive);
  if (at >= 0) path.remove(at, 4);
  return companionConfigurationName(path);
}

}  // namespace report
