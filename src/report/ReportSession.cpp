#include "report/ReportSession.h"

#include "platform/AtomicFile.h"
#include "report/ClassCReport.h"
#include "report/ManualSwitchingReport.h"
#include "report/PrintedReport.h"
#include "report/preview.h"

#include <algorithm>

namespace report {

ReportSession::ReportSession(analyser::MeasurementModel& model, platform::Dialogs& dialogs,
                             const platform::EventGuard& guard, const QString& dataFolder)
    : OpenDialog1({QString(), QString(), QStringLiteral("KR5800 Reports (*.TXT)"), QStringLiteral("TXT")}),
      SaveDialog1({QStringLiteral("KR5800 Save Report as Text File"), QString(), QStringLiteral("Text Files (*.TXT)"),
                   QStringLiteral("TXT"), true}),
      SaveDialog2({QStringLiteral("KR5800 Save Report as Text File"), QString(),
                   QStringLiteral("Comma Separated Files (*.CSV)"), QStringLiteral("CSV"), true}),
      model_(model),
      dialogs_(dialogs),
      guard_(guard) {
  for (platform::FileDialog* dialog : {&OpenDialog1, &SaveDialog1, &SaveDialog2}) dialog->setFolder(dataFolder);
}

void ReportSession::BuildTestReport() {
  ReportHeader h = header();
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
  switch (standard()) {
    case analyser::Standard::Harmonics: BuildHarmonicsSummaryLines(model_, harmonicsSummary(), Report); break;
    case analyser::Standard::Flicker: BuildFlickerSummaryLines(model_, flickerSettings().crestFactor, Report); break;
    case analyser::Standard::None: break;
  }
}

void ReportSession::WriteManualResults(const QList<QStringList>& rows, const QString& combined) {
  WriteManualSwitchingResults(rows, combined, Report);
}

void ReportSession::RewriteReportDuration() {
  const TestedOn t = testedOn();
  WriteTestedOnLine(TestStartTime, t.duration, t.manualSwitching, Report);
}

void ReportSession::ClearResultLines() {
  Report.ReportLines.fill(QString());
  Report.CsvReportLines.fill(QString());
  Report.VoltageVariationLines.fill(QString());
}

void ReportSession::HarmonicsBlockDone() {
  if (!classCTableShown()) WriteHarmonicRows(model_, Report, TwoHundredPercentRuleUsed);
  else WriteClassCLines(model_, Report);
}

void ReportSession::SaveTXTClick() {
  const QString name = dialogs_.getSaveFileName(SaveDialog1);
  if (name.isEmpty()) return;
  SaveReportConfigFile(CompanionConfigurationName(name));
  platform::writeFileAtomically(name, TextReportFile(Report, choice()));
  if (reportSaved) reportSaved();
  if (standard() != analyser::Standard::Flicker) WriteSupplyQualityCompanion(name, /*csv=*/false);
}

void ReportSession::SaveCSVClick() {
  // Only the text form is read back; its CSV form would be empty lines.
  if (Report.Recalled) {
    dialogs_.showMessage(QStringLiteral("A recalled report has no CSV form. Save it as a text file."));
    return;
  }
  const QString name = dialogs_.getSaveFileName(SaveDialog2);
  if (name.isEmpty()) return;
  platform::writeFileAtomically(name, CsvReportFile(Report, choice()));
  if (reportSaved) reportSaved();
  if (standard() != analyser::Standard::Flicker) WriteSupplyQualityCompanion(name, /*csv=*/true);
}

void ReportSession::SupplyCheckStored() {
  Report.SupplyCheckDecoded = true;
  BuildPsqReport();
}

void ReportSession::BuildPsqReport() {
  const auto lines = PsqPrintLines(Report, model_.SupplyCheckFields, supplyNominals());
  std::copy(lines.begin(), lines.end(), Report.PsqLines.begin());
}

void ReportSession::WriteSupplyQualityCompanion(const QString& reportName, bool csv) {
  // An aborted or recalled test, or a supply check never answered: the fields are not this
  // report's, and an older companion of the same name is left as it is.
  if (!Report.SupplyCheckDecoded) {
    dialogs_.showMessage(QStringLiteral("The PSQ report was not saved: this report has no supply check results."));
    return;
  }
  const SupplyNominals nominals = supplyNominals();
  const auto& fields = model_.SupplyCheckFields;
  platform::writeFileAtomically(
      SupplyQualityCompanionName(reportName, csv),
      csv ? PsqCsvReportFile(Report, fields, nominals) : PsqTextReportFile(Report, fields, nominals));
}

void ReportSession::SaveReportConfigFile(const QString& FileName) {
  if (Report.RecalledConfiguration) writeConfiguration(FileName, *Report.RecalledConfiguration);
  else saveConfiguration(FileName);
}

void ReportSession::ReCallReport1Click() {
  const QString name = dialogs_.getOpenFileName(OpenDialog1);
  if (name.isEmpty()) return;
  // Read before anything changes: a file that cannot be read leaves the report alone.
  const QStringList lines = ReadTextReport(name);
  // The configuration beside the report is read now and kept with it: a save from the
  // preview onto the same name writes it back, not the settings of the moment.
  const std::optional<QByteArray> configuration = readConfiguration(RecalledConfigurationName(name));
  Report.RecallReportLines(lines, configuration, model_);
  pviewClick();
  loadConfiguration(configuration);
}

void ReportSession::pviewClick() {
  Tpreviewform preview(dialogParent_);
  preview.reportLines = [this] { return ShownReportLines(Report, choice()); };
  preview.reportFont = [this] { return ReportQFont(reportFont()); };
  preview.onPrint = guard_.wrap([this] { printReport(); });
  preview.onSaveText = guard_.wrap([this] { SaveTXTClick(); });
  preview.onSaveCsv = guard_.wrap([this] { SaveCSVClick(); });
  // The memo keeps its font until the preview is next shown.
  preview.onFont = guard_.wrap([this, &preview] {
    chooseFont();
    preview.update();
  });
  dialogs_.execDialog(preview);
}

}  // namespace report
