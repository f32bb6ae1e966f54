#pragma once
// The main window: the composition root. It owns the controls (named as the program names
// them), the timers and the link; its event handlers are thin entry points into the
// subsystems. Platform services come from outside, so tests run the same window on
// virtual time, a fake port and scripted dialogs.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "analyser/ReplyProcessor.h"
#include "app/CaptionBinding.h"
#include "app/ClassCTablesLinks.h"
#include "app/Clock.h"
#include "app/ConfigurationFiles.h"
#include "app/ConfigurationFilesLinks.h"
#include "app/MainMenu.h"
#include "app/MainMenuLinks.h"
#include "app/MessageBanner.h"
#include "app/PrintingLinks.h"
#include "app/ReportSessionLinks.h"
#include "app/ReportSnapshots.h"
#include "app/SettingsStore.h"
#include "app/SettingsStoreLinks.h"
#include "app/ShutDown.h"
#include "app/ShutDownLinks.h"
#include "app/StartUp.h"
#include "app/StartUpLinks.h"
#include "app/WindowOwner.h"
#include "display/ClassCTables.h"
#include "display/DisplayViews.h"
#include "link/SerialLink.h"
#include "platform/ComPort.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "platform/Printer.h"
#include "platform/Scheduler.h"
#include "report/ReportPrinting.h"
#include "report/ReportSession.h"
#include "testctl/TestSetup.h"

#include <QByteArray>
#include <QImage>
#include <QMainWindow>

#include <array>
#include <functional>

#include <memory>

class QAction;
class QCloseEvent;
class QLabel;
class QFrame;
namespace Ui {
class TKR5800form;
}

namespace app {

struct PlatformServices {
  platform::Scheduler& scheduler;
  platform::ComPort& port;
  platform::Dialogs& dialogs;
  platform::Printer* printer = nullptr;  // none: the window prints on the system's printer
  WindowOwner* owner = nullptr;          // none: the splash and the program's end are nobody's
};

class TKR5800form : public QMainWindow,
                    public analyser::LinkHost,
                    public analyser::MessagePanel,
                    public analyser::TestSettings,
                    public analyser::Display,
                    public analyser::ReportUpdates,
                    public analyser::BlockDecoders,
                    public analyser::ManualSwitchingRun,
                    public analyser::Application,
                    public testctl::HarmonicsPanelHost,
                    public testctl::FlickerPanelHost,
                    public testctl::RangeControlHost,
                    public testctl::MeasurementStandardHost,
                    public testctl::TestRunHost,
                    public testctl::ManualSwitchingHost {
  Q_OBJECT
public:
  explicit TKR5800form(PlatformServices services, QWidget* parent = nullptr);
  ~TKR5800form() override;

  // analyser::LinkHost
  void ShowMessagePanel(const QString& Msg) override;
  void ProcessAnalyserReply(const QByteArray& ReplyLine) override;
  void ResetMeasurementMode() override;

  // The reply processor's other hosts (its readings view is the CaptionBinding).
  void HideMessagePanel() override;
  analyser::Standard MeasurementStandard() const override;
  bool ManualSwitching() const override;
  bool ClassDBasisAutomatic() const override;
  void SetHarmonicsView(int index) override;
  void SetFlickerView(int index) override;
  bool ShowFirmwareTooOld(const QString& text) override;
  void TerminateApplication() override;
  // The display area; also the hosts of range control and of the measurement standard.
  bool GraphClearPending() const override { return views_.GraphClearPending(); }
  void ClearGraphBitmap() override { views_.ClearGraphBitmap(); }
  void DrawWaveformGraph() override { views_.DrawWaveformGraph(); }
  void SetGraphClearPending() override { views_.SetGraphClearPending(); }
  void ShowWaveformControls() override { views_.ShowWaveformControls(); }
  void ShowScaleButtons(bool visible) override { views_.ShowScaleButtons(visible); }
  void SetHistogramAutoScale() override { views_.SetHistogramAutoScale(); }
  // The reply processor has stored the block's phase-angle data.
  void ClassCPhaseData(const QByteArray&) override { classC_.PhaseDataStored(); }
  void ClassCWithoutPhaseData() override { classC_.HarmonicsStored(); }
  // Manual switching, also the host of the flicker panel.
  void ManualSwitchingPrompts(int secondsToGo) override { testSetup_.manual.ManualSwitchingPrompts(secondsToGo); }
  void ManualSwitchingTestComplete() override { testSetup_.manual.ManualSwitchingTestComplete(); }
  int ManualStep() const override { return testSetup_.manual.ManualStep(); }
  bool RangeLocked() const override { return testSetup_.range.RangeLocked; }
  int RecordedEvents() const override { return testSetup_.manual.RecordedEvents(); }
  void NewTest() override { testSetup_.manual.NewTest(); }
  void ClearTestResultGrids() override {
    testSetup_.manual.ClearResultGrid();
    views_.ClearFlickerTables();
  }
  void ShowPrompt(const QString& text, const QColor& colour) override { banner_.ShowPrompt(text, colour); }
  void WriteManualResults(const QList<QStringList>& rows, const QString& combined) override {
    reports_.WriteManualResults(rows, combined);
  }

  // The hosts of test set-up and control.
  bool IsStartupComplete() const override { return startUp_.StartupComplete; }
  void SetReportItemsEnabled(bool enabled) override;
  void ClearAllResults() override;
  void ClearReportLines() override { reports_.ClearReportLines(); }
  void BuildTestReport() override { reports_.BuildTestReport(); }
  void RewriteReportDuration() override { reports_.RewriteReportDuration(); }
  void ClearTwoHundredPercentRule() override { reports_.ClearTwoHundredPercentRule(); }
  bool MayDiscardResults() override { return testSetup_.manual.MayDiscardResults(); }
  void UpdateMaxThcReportLine() override { reports_.UpdateMaxThcReportLine(); }
  // The report rows first, then the histogram or the table shown.
  void HarmonicsBlockDone() override {
    reports_.HarmonicsBlockDone();
    views_.HarmonicsBlockDone();
  }
  void SupplyCheckStored() override { reports_.SupplyCheckStored(); }
  // The report's lines first: the voltage-fluctuation grid shows its screen lines.
  void FlickerBlockStored() override;
  void AdvanceReportNumber() override { settings_.AdvanceReportNumber(); }
  void NoteTestStart() override {
    reports_.NoteTestStart();
    classC_.TestStarted();
  }

  // Menu handlers.
  void Exit1Click() { close(); }
  // A termination signal, or the window destroyed from outside: closes the window as its
  // close box does, but shows nothing; a second one while the close runs ends the program.
  void Terminate();
  // The display went away and the process is exiting: the close's save and goodbye, now.
  void DisplayLost() { shutDown_.DisplayLost(); }
  void Connection1Click();
  void reconClick();
  void About1Click();

  void SaveSettings() override { settings_.SaveSettings(); }
  // Each time the window becomes active again.
  void FormActivate();

  analyser::SerialLink& Link() { return link_; }
  const platform::EventGuard& Guard() const { return guard_; }
  QLabel* Panel13() const;
  QLabel* Label43() const;
  MessageBanner& Banner() { return banner_; }
  Clock& ClockField() { return clock_; }
  MainMenu& Menu() { return menu_; }
  SettingsStore& Settings() { return settings_; }
  ConfigurationFiles& Configurations() { return configurations_; }
  report::ReportSession& Reports() { return reports_; }
  report::ReportPrinting& Printing() { return printing_; }
  StartUp& Start() { return startUp_; }
  display::DisplayViews& Views() { return views_; }
  display::ClassCTables& ClassC() { return classC_; }
  Ui::TKR5800form& Controls() { return *ui_; }
  QString CaptionText(analyser::Caption control) const { return captions_.CaptionText(control); }
  analyser::MeasurementModel& Model() { return model_; }
  analyser::ReplyProcessor& Replies() { return replies_; }
  testctl::TestSetup& TestSetup() { return testSetup_; }
  QAction* MenuItem(const QString& name) const { return menu_.MenuItem(name); }

  // Every file dialog starts here, on the name last chosen in it.
  const QString DataFolder;

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void ConnectMenu();
  Ui::TKR5800form& SetUpControls();
  void WireReports();
  void WirePrinting();

  PlatformServices services_;
  WindowOwner& owner_;
  platform::EventGuard guard_;
  std::unique_ptr<Ui::TKR5800form> ui_;
  analyser::MeasurementModel model_;
  analyser::SerialLink link_;
  CaptionBinding captions_;
  analyser::ReplyProcessor replies_;
  testctl::TestSetup testSetup_;
  MessageBanner banner_;
  Clock clock_;
  MainMenuLinks menuLinks_;
  MainMenu menu_;
  SettingsStoreLinks settingsLinks_;
  SettingsStore settings_;
  ConfigurationFilesLinks configurationLinks_;
  ConfigurationFiles configurations_;
  ReportSnapshots snapshots_;
  ReportSessionLinks reportLinks_;
  report::ReportSession reports_;
  std::unique_ptr<platform::Printer> ownPrinter_;  // when none was given
  PrintingLinks printingLinks_;
  report::ReportPrinting printing_;
  StartUpLinks startUpLinks_;
  StartUp startUp_;
  display::DisplayViews views_;
  ClassCTablesLinks classCLinks_;
  display::ClassCTables classC_;
  ShutDownLinks shutDownLinks_;
  ShutDown shutDown_;
};

}  // namespace app
