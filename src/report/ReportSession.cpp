#include "report/ReportSession.h"

#include "platform/AtomicFile.h"
#include "report/ClassCReport.h"
#include "report/ManualSwitchingReport.h"
#include "report/PrintedReport.h"
#include "report/preview.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace report {

ReportSession::ReportSession(analyser::MeasurementModel& model, platform::Dialogs& dialogs,
                             const platform::EventGuard& guard, const QString& dataFolder, Hosts hosts)
    : OpenDialog1({QString(), QString(), QStringLiteral("KR5800 Reports (*.TXT)"), QStringLiteral("TXT")}),
      SaveDialog1({QStringLiteral("KR5800 Save Report as Text File"), QString(), QStringLiteral("Text Files (*.TXT)"),
                   QStringLiteral("TXT"), true}),
      SaveDialog2({QStringLiteral("KR5800 Save Report as Text File"), QString(),
                   QStringLiteral("Comma Separated Files (*.CSV)"), QStringLiteral("CSV"), true}),
      model_(model),
      dialogs_(dialogs),
      guard_(guard),
      hosts_(hosts) {
  for (platform::FileDialog* dialog : {&OpenDialog1, &SaveDialog1, &SaveDialog2}) dialog->setFolder(dataFolder);
}

void ReportSession::BuildTestReport() {
  ReportHeader h = hosts_.window.header();
  h.firmwareVersion = model_.FirmwareVersionText;
  h.statusText = model_.ReportStatusText;
  h.testStart = TestStartTime;
  const auto& e = model_.Extremes;
  h.supplyRmsMax = e.SupplyVoltageRmsMax;
  h.supplyRmsMin = e.SupplyVoltageRmsMin;
  h.supplyPeakMax = e.SupplyVoltagePeakMax;
  h.frequencyMax = e.SupplyFrequencyMax;
  h.frequencyMin = e.SupplyFrequencyMin;
  BuildReportHeaderLines(h, Report);
  switch (hosts_.window.measurementStandard()) {
    case analyser::Standard::Harmonics:
      BuildHarmonicsSummaryLines(model_, hosts_.window.harmonicsSummary(), Report);
      break;
    case analyser::Standard::Flicker:
      BuildFlickerSummaryLines(model_, hosts_.window.flickerSettings().crestFactor, Report);
      break;
    case analyser::Standard::None: break;
  }
}

void ReportSession::writeManualResults(const QList<QStringList>& rows, const QString& combined) {
  writeManualSwitchingResults(rows, combined, Report);
}

void ReportSession::rewriteReportDuration() {
  const TestedOn t = hosts_.window.testedOn();
  writeTestedOnLine(TestStartTime, t.duration, t.manualSwitching, Report);
}

void ReportSession::clearResultLines() {
  Report.ReportLines.fill(QString());
  Report.CsvReportLines.fill(QString());
  Report.VoltageVariationLines.fill(QString());
}

void ReportSession::updateMaxThcReportLine() {
  if (!Report.held()) writeMaxThcLine(model_, Report);
}

void ReportSession::harmonicsBlockDone(bool classCTableShown) {
  if (Report.held()) return;
  if (!classCTableShown) writeHarmonicRows(model_, Report, TwoHundredPercentRuleUsed);
  else writeClassCLines(model_, Report);
}

bool ReportSession::mayReplace(const QString& name) {
  if (!Report.recalledCut()) return true;
  const QFileInfo chosen(name);
  if (!chosen.exists() || chosen.canonicalFilePath() != QFileInfo(Report.RecalledPath).canonicalFilePath()) return true;
  return dialogs_.askYesNo(recalledCutQuestion(Report, chosen.fileName()), platform::Dialogs::Default::No);
}

void ReportSession::SaveTXTClick() {
  const QString name = dialogs_.getSaveFileName(SaveDialog1);
  if (name.isEmpty() || !mayReplace(name)) return;
  saveReportConfigFile(companionConfigurationName(name));
  platform::writeFileAtomically(name, textReportFile(Report, hosts_.window.reportChoice()));
  hosts_.saved.reportSaved();
  writeSupplyQualityCompanion(name, /*csv=*/false);
}

void ReportSession::SaveCSVClick() {
  // Only the text form is read back; its CSV form would be empty lines.
  if (Report.Recalled) {
    dialogs_.showMessage(QStringLiteral("A recalled report has no CSV form. Save it as a text file."));
    return;
  }
  const QString name = dialogs_.getSaveFileName(SaveDialog2);
  if (name.isEmpty()) return;
  platform::writeFileAtomically(name, csvReportFile(Report, hosts_.window.reportChoice()));
  hosts_.saved.reportSaved();
  writeSupplyQualityCompanion(name, /*csv=*/true);
}

void ReportSession::supplyCheckStored(const SupplyNominals& nominals) {
  // Only a block whose print lines could be built counts as this test's supply check: one
  // holding a value that is not a number leaves the last one that could (and the error box
  // says why).
  BuildPsqReport(nominals);
  Report.SupplyCheckDecoded = true;
}

void ReportSession::BuildPsqReport(const SupplyNominals& nominals) {
  const auto lines = psqPrintLines(Report, model_.SupplyCheckFields, nominals);
  std::copy(lines.begin(), lines.end(), Report.PsqLines.begin());
}

void ReportSession::writeSupplyQualityCompanion(const QString& reportName, bool csv) {
  const QString companion = supplyQualityCompanionName(reportName, csv);
  // A recalled report saved over itself keeps the companion of its own test.
  const bool ownCompanion = Report.Recalled && QFileInfo(reportName).canonicalFilePath() ==
                                                   QFileInfo(Report.RecalledPath).canonicalFilePath();
  // A companion left from an earlier test under this report's name would pass for this one's.
  const auto removeEarlier = [&] { return !ownCompanion && QFile::exists(companion) && QFile::remove(companion); };
  static const QString notSaved = QStringLiteral("The PSQ report was not saved");
  static const QString removed = QStringLiteral("; the earlier PSQ report of that name was removed.");
  // Only a harmonics report has one; a flicker report saved over a harmonics report's name
  // must not leave that test's companion beside it.
  if (hosts_.window.measurementStandard() == analyser::Standard::Flicker) {
    if (removeEarlier()) dialogs_.showMessage(QStringLiteral("This report has no supply check results") + removed);
    return;
  }
  // An aborted or recalled test, or a supply check never answered: the fields are not this
  // report's.
  if (!Report.SupplyCheckDecoded) {
    const bool gone = removeEarlier();
    dialogs_.showMessage(notSaved + QStringLiteral(": this report has no supply check results") +
                         (gone ? removed : QStringLiteral(".")));
    return;
  }
  const SupplyNominals nominals = hosts_.window.supplyNominals();
  const auto& fields = model_.SupplyCheckFields;
  QByteArray contents;
  try {
    contents = csv ? psqCsvReportFile(Report, fields, nominals) : psqTextReportFile(Report, fields, nominals);
  } catch (const std::exception& e) {
    const bool gone = removeEarlier();
    throw std::runtime_error(std::string(e.what()) + "\n\n" +
                             (notSaved + (gone ? removed : QStringLiteral("."))).toStdString());
  }
  platform::writeFileAtomically(companion, contents);
}

void ReportSession::saveReportConfigFile(const QString& FileName) {
  if (Report.RecalledConfiguration) hosts_.configurations.writeConfiguration(FileName, *Report.RecalledConfiguration);
  else hosts_.configurations.saveConfiguration(FileName);
}

void ReportSession::ReCallReport1Click() {
  const QString name = dialogs_.getOpenFileName(OpenDialog1);
  if (name.isEmpty()) return;
  // Read before anything changes: a file that cannot be read leaves the report alone.
  const TextReportRead read = readTextReport(name);
  // The configuration beside the report is read now and kept with it: a save from the
  // preview onto the same name writes it back, not the settings of the moment.
  const std::optional<QByteArray> configuration =
      hosts_.configurations.readConfiguration(recalledConfigurationName(name));
  Report.recallReportLines(read.lines, configuration, model_, name, read.kept);
  pviewClick();
  hosts_.configurations.loadConfiguration(configuration);
}

void ReportSession::pviewClick() {
  Tpreviewform preview(*this, dialogParent_);
  dialogs_.execDialog(preview);
}

QStringList ReportSession::previewLines() const { return shownReportLines(Report, hosts_.window.reportChoice()); }

QString ReportSession::previewNote() const { return recalledCutNote(Report); }

QFont ReportSession::previewFont() const { return reportQFont(hosts_.window.reportFont()); }

// The preview's buttons are events of their own.
void ReportSession::printPreviewed() {
  guard_.run([this] { hosts_.printing.PrintReport(); });
}
void ReportSession::savePreviewedText() {
  guard_.run([this] { SaveTXTClick(); });
}
void ReportSession::savePreviewedCsv() {
  guard_.run([this] { SaveCSVClick(); });
}
bool ReportSession::choosePreviewFont() {
  return guard_.run([this] { hosts_.font.chooseFont(); });
}

}  // namespace report
