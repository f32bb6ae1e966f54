// Re-Call Report and the report preview, on the main window until the report of the current
// test has a class of its own.
#include "app/KR5800main.h"

#include "platform/AtomicFile.h"
#include "report/preview.h"

#include "ui_KR5800main.h"

namespace app {

void TKR5800form::ReCallReport1Click() {
  const QString name = services_.dialogs.getOpenFileName(OpenDialog1);
  if (name.isEmpty()) return;
  // Read before anything changes: a file that cannot be read leaves the report alone.
  const QStringList lines = report::ReadTextReport(name);
  // The configuration beside the report is read now and kept with it: a save from the
  // preview onto the same name writes it back, not the settings of the moment.
  const auto configuration = ConfigurationReader::readFile(report::RecalledConfigurationName(name));
  Report.RecallReportLines(lines, configuration, model_);
  pviewClick();
  if (!configuration) {
    services_.dialogs.showMessage(ConfigurationFiles::kReadError);
    return;
  }
  ConfigurationReader reader(*configuration);
  configurations_.LoadConfiguration(reader);
}

void TKR5800form::SaveReportConfigFile(const QString& FileName) {
  if (!Report.RecalledConfiguration) {
    configurations_.SaveConfigFile(FileName);
    return;
  }
  try {
    platform::writeFileAtomically(FileName, *Report.RecalledConfiguration);
  } catch (const std::exception&) {
    services_.dialogs.showMessage(ConfigurationFiles::kWriteError);
  }
}

void TKR5800form::pviewClick() {
  report::Tpreviewform preview(this);
  preview.reportLines = [this] {
    const int last = CurrentReportChoice().classCByWaveform ? 40 : std::min<int>(Report.ReportLineCount, 80);
    QStringList lines;
    for (int i = 0; i <= last; ++i) lines << Report.ReportLines[std::size_t(i)];
    return lines;
  };
  preview.reportFont = [this] {
    QFont font(settings_.FontDialog1.name);
    font.setPointSize(settings_.FontDialog1.size);
    return font;
  };
  preview.onSaveText = guard_.wrap([this] { SaveTXTClick(); });
  preview.onSaveCsv = guard_.wrap([this] { SaveCSVClick(); });
  services_.dialogs.execDialog(preview);
}

}  // namespace app
