#include "report/ReportModel.h"

#include "platform/Numbers.h"
#include "platform/Windows1252.h"

#include <QLocale>

#include <algorithm>

namespace report {

void ReportModel::ClearReportLines(analyser::MeasurementModel& model) {
  ReportLineCount = 0;
  ReportLines.fill(QString());
  CsvReportLines.fill(QString());
  // The supply-check fields live in the measurement model but are emptied with the flag, so fields
  // from an earlier test never count as this report's.
  model.SupplyCheckFields.fill(QString());
  SupplyCheckDecoded = false;
  ManualResults = false;
  VoltageVariationLines.fill(QString());
  VoltageFluctuationScreenLines.fill(QString());
  FlickerReportLines.fill(QString());
  FlickerCsvLines.fill(QString());
  PsqLines.fill(QString());
  Recalled = false;
  RecalledConfiguration.reset();
  RecalledPath.clear();
  RecalledKept = RecalledExtent::Whole;
  // Emptied cache entries cannot match a later row's inputs, so every harmonic row is built again
  // after a clear.
  BuiltHarmonicRows.fill(BuiltRow());
}

void ReportModel::recallReportLines(const QStringList& lines, std::optional<QByteArray> configuration,
                                    analyser::MeasurementModel& model, const QString& path, RecalledExtent kept) {
  // Clearing first leaves the CSV form and every section empty, which is why a recalled report has
  // no CSV form.
  ClearReportLines(model);
  const int count = std::min<int>(int(lines.size()), kLines);
  for (int i = 0; i < count; ++i) ReportLines[std::size_t(i)] = lines[i];
  // The count is the index of the last line: 81 lines give 80, one line gives 0, and an empty list
  // also gives 0.
  ReportLineCount = std::uint8_t(std::max(count - 1, 0));
  Recalled = true;
  RecalledConfiguration = std::move(configuration);
  RecalledPath = path;
  // A 90-line list reported as Whole is still marked FirstLines, because only 81 lines were kept;
  // any other extent from the reader is kept as it is.
  RecalledKept = int(lines.size()) > kLines && kept == RecalledExtent::Whole ? RecalledExtent::FirstLines : kept;
}

// Each pass adds one blank before and two after, then blanks are cut from the front. For width 8
// the text grows to 10 characters and ends as one blank, "-", then six blanks. Width 0 gives an
// empty string.
QString PadReportField(const QString& text, int width) {
  if (text == QLatin1String("-")) {
    QString t = text;
    while (t.size() < width) t = QLatin1Char(' ') + t + QStringLiteral("  ");
    while (t.size() > width) t.remove(0, 1);
    return t;
  }
  // A text of width characters or more comes back unchanged, never cut.
  return text.size() >= width ? text : text.leftJustified(width, QLatin1Char(' '));
}

QString AppendVerdict(const QString& text, bool pass) {
  // The verdict starts at column 48, or straight after a longer text.
  return PadReportField(text, 48) + (pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
}

namespace {

// Trimmed so that only the digits and sign go into the line.
QString decimals(float value, int places) { return platform::formatFixed(value, 0, places).trimmed(); }

// "dd mmmm yyyy hh:nn" with the full month name of the locale's language, or the English one
// when the report files could not hold it (a Greek or Russian name).
QString dateText(const QDateTime& t, const QLocale& locale) {
  const QDate d = t.date();
  QString month = locale.monthName(d.month(), QLocale::LongFormat);
  // The C locale's month names are English, so the line stays encodable.
  if (!platform::canEncodeWindows1252(month)) month = QLocale::c().monthName(d.month(), QLocale::LongFormat);
  // The day is zero-padded to two digits, so day 5 is written as 05.
  return QStringLiteral("%1 %2 %3 %4")
      .arg(d.day(), 2, 10, QLatin1Char('0'))
      .arg(month)
      .arg(d.year())
      .arg(t.time().toString(QStringLiteral("hh:mm")));
}

}  // namespace

void writeTestedOnLine(const QDateTime& testStart, const QString& duration, bool manualSwitching, ReportModel& r,
                       const QLocale& locale) {
  const QString line = dateText(testStart, locale) + QStringLiteral(" for ") + duration + QStringLiteral(" Seconds.");
  // Only the text form marks a manual switching run with " Per Step"; the CSV line carries the
  // date and duration alone.
  r.ReportLines[2] = QStringLiteral("Tested On            : ") + line +
                     (manualSwitching ? QStringLiteral(" Per Step") : QString());
  r.CsvReportLines[2] = QStringLiteral("Tested On            :,") + line;
}

void BuildReportHeaderLines(const ReportHeader& h, ReportModel& r) {
  auto& text = r.ReportLines;
  auto& csv = r.CsvReportLines;
  text[0] = QStringLiteral("Velmora Plus. Software v" VELMORA_VERSION ". Firmware v") + h.firmwareVersion;
  csv[0] = QStringLiteral("Velmora Plus v" VELMORA_VERSION ",Firmware v") + h.firmwareVersion;
  // The status text appears only in the text form.
  text[1] = QStringLiteral("Report Number        : ") + QString::number(h.reportNumber) + QStringLiteral("    ") +
            h.statusText;
  csv[1] = QStringLiteral("Report Number        :,") + QString::number(h.reportNumber);
  writeTestedOnLine(h.testStart, h.duration, h.manualSwitching, r, h.locale);
  text[3] = QStringLiteral("Equipment Under Test : ") + h.equipment.trimmed();
  csv[3] = QStringLiteral("Equipment Under Test :,") + h.equipment.trimmed();
  text[4] = QStringLiteral("Serial Number        : ") + h.serialNumber.trimmed();
  csv[4] = QStringLiteral("Serial Number        :,") + h.serialNumber.trimmed();
  text[5] = QStringLiteral("Tested by            : ") + h.testedBy.trimmed();
  csv[5] = QStringLiteral("Tested by            :,") + h.testedBy.trimmed();
  text[6].clear();
  csv[6].clear();
  // The spreads of the two 32-bit values decide between one value and a range.
  const QString volts = (h.supplyRmsMax - h.supplyRmsMin < 0.1f)
                            ? decimals(h.supplyRmsMax, 1) + QStringLiteral(" Vrms @ ")
                            : decimals(h.supplyRmsMin, 1) + QStringLiteral(" to ") + decimals(h.supplyRmsMax, 1) +
                                  QStringLiteral(" Vrms ");
  // Frequency uses a 0.01 Hz threshold and two decimals.
  const QString frequency = (h.frequencyMax - h.frequencyMin < 0.01f)
                                ? decimals(h.frequencyMax, 2) + QStringLiteral(" Hz")
                                : decimals(h.frequencyMin, 2) + QStringLiteral(" to ") + decimals(h.frequencyMax, 2) +
                                      QStringLiteral(" Hz");
  text[7] = QStringLiteral("Supply Voltage       : ") + volts + decimals(h.supplyPeakMax, 1) +
            QStringLiteral(" Vpk   Frequency : ") + frequency;
  // The CSV line leaves out the peak voltage.
  csv[7] = QStringLiteral("Supply Voltage       :,") + volts + QStringLiteral(" Frequency ") + frequency;
}

}  // namespace report
