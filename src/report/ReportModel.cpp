#include "report/ReportModel.h"

#include "platform/Numbers.h"

#include <QLocale>

namespace report {

void ReportModel::ClearReportLines(analyser::MeasurementModel& model) {
  ReportLineCount = 0;
  ReportLines.fill(QString());
  CsvReportLines.fill(QString());
  model.SupplyCheckFields.fill(QString());
  VoltageVariationLines.fill(QString());
  VoltageFluctuationScreenLines.fill(QString());
  FlickerReportLines.fill(QString());
  FlickerCsvLines.fill(QString());
}

QString PadReportField(const QString& text, int width) {
  if (text == QLatin1String("-")) {
    QString t = text;
    while (t.size() < width) t = QLatin1Char(' ') + t + QStringLiteral("  ");
    while (t.size() > width) t.remove(0, 1);
    return t;
  }
  return text.size() >= width ? text : text.leftJustified(width, QLatin1Char(' '));
}

QString AppendVerdict(const QString& text, bool pass) {
  return PadReportField(text, 48) + (pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
}

namespace {

QString decimals(float value, int places) { return platform::formatFixed(value, 0, places).trimmed(); }

// "dd mmmm yyyy hh:nn" with the full month name of the system's language.
QString dateText(const QDateTime& t) {
  const QDate d = t.date();
  return QStringLiteral("%1 %2 %3 %4")
      .arg(d.day(), 2, 10, QLatin1Char('0'))
      .arg(QLocale::system().monthName(d.month(), QLocale::LongFormat))
      .arg(d.year())
      .arg(t.time().toString(QStringLiteral("hh:mm")));
}

}  // namespace

void BuildReportHeaderLines(const ReportHeader& h, ReportModel& r) {
  auto& text = r.ReportLines;
  auto& csv = r.CsvReportLines;
  const QString duration = QStringLiteral(" for ") + h.duration + QStringLiteral(" Seconds.");
  text[0] = QStringLiteral("Velmora Plus. Software v4.00. Firmware v") + h.firmwareVersion;
  csv[0] = QStringLiteral("Velmora Plus v4.00,Firmware v") + h.firmwareVersion;
  text[1] = QStringLiteral("Report Number        : ") + QString::number(h.reportNumber) + QStringLiteral("    ") + h.statusText;
  csv[1] = QStringLiteral("Report Number        :,") + QString::number(h.reportNumber);
  text[2] = QStringLiteral("Tested On            : ") + dateText(h.testStart) + duration +
            (h.manualSwitching ? QStringLiteral(" Per Step") : QString());
  csv[2] = QStringLiteral("Tested On            :,") + dateText(h.testStart) + duration;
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
  const QString frequency = (h.frequencyMax - h.frequencyMin < 0.01f)
                                ? decimals(h.frequencyMax, 2) + QStringLiteral(" Hz")
                                : decimals(h.frequencyMin, 2) + QStringLiteral(" to ") + decimals(h.frequencyMax, 2) +
                                      QStringLiteral(" Hz");
  text[7] = QStringLiteral("Supply Voltage       : ") + volts + decimals(h.supplyPeakMax, 1) +
            QStringLiteral(" Vpk   Frequency : ") + frequency;
  csv[7] = QStringLiteral("Supply Voltage       :,") + volts + QStringLiteral(" Frequency ") + frequency;
}

}  // namespace report
