#pragma once
// The main window: the composition root. It owns the controls (named as the program names
// them), the timers and the link; its event handlers are thin entry points into the
// subsystems. Platform services come from outside, so tests run the same window on
// virtual time, a fake port and scripted dialogs.

#include "link/MeasurementModel.h"
#include "link/ReplyHost.h"
#include "link/ReplyProcessor.h"
#include "link/SerialLink.h"
#include "app/Clock.h"
#include "app/ConfigurationFiles.h"
#include "app/MainMenu.h"
#include "app/MessageBanner.h"
#include "app/SettingsStore.h"
#include "app/ShutDown.h"
#include "app/StartUp.h"
#include "report/HarmonicsReport.h"
#include "report/ReportFiles.h"
#include "report/ReportModel.h"
#include "testctl/TestSetup.h"
#include "platform/ComPort.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QMainWindow>

#include <array>
#include <functional>

#include <memory>

class QAction;
class QCloseEvent;
class QLabel;
class QFrame;
namespace Ui { class TKR5800form; }

namespace app {

struct PlatformServices {
  platform::Scheduler& scheduler;
  platform::ComPort& port;
  platform::Dialogs& dialogs;
};

class TKR5800form : public QMainWindow,
                    public analyser::LinkHost,
                    public analyser::ReplyHost,
                    public testctl::HarmonicsPanelHost,
                    public testctl::FlickerPanelHost,
                    public testctl::MeasurementStandardHost,
                    public testctl::TestRunHost {
  Q_OBJECT
public:
  explicit TKR5800form(PlatformServices services, QWidget* parent = nullptr);
  ~TKR5800form() override;

  // analyser::LinkHost
  void ShowMessagePanel(const QString& Msg) override;
  void ProcessAnalyserReply(const QByteArray& ReplyLine) override;
  void ResetMeasurementMode() override;

  // analyser::ReplyHost
  void SetCaption(analyser::Caption control, const QString& text) override;
  void SetSupplyFaultLines(const QStringList& lines) override;
  void SetCountDownVisible(bool visible) override;
  void SetAbortEnabled(bool enabled) override;
  void EnableSettingsPanels() override;
  void HideMessagePanel() override;
  int MeasurementStandard() const override;
  bool ManualSwitching() const override;
  bool ClassDBasisAutomatic() const override;
  void SetHarmonicsView(int index) override;
  void SetFlickerView(int index) override;
  bool ShowFirmwareTooOld(const QString& text) override;
  void TerminateApplication() override;

  // The hosts of test set-up and control.
  bool IsStartupComplete() const override { return startUp_.StartupComplete; }
  void SetReportItemsEnabled(bool enabled) override;
  void ClearAllResults() override;
  void ClearReportLines() override { Report.ClearReportLines(model_); }
  void BuildTestReport() override;
  void RewriteReportDuration() override;
  void ClearTwoHundredPercentRule() override { TwoHundredPercentRuleUsed = false; }
  void UpdateMaxThcReportLine() override;
  void HarmonicsBlockDone() override;
  void AdvanceReportNumber() override { settings_.AdvanceReportNumber(); }
  void NoteTestStart() override { TestStartTime = CurrentTime(); }
  int ManualStep() const override { return 3; }

  // Display options: each sends the data request its view needs.
  void RadioGroup1Click();
  void RadioGroup2Click();

  // Menu handlers.
  void Exit1Click() { close(); }
  // A termination signal: closes the window as its close box does; a second one while the
  // close runs ends the program.
  void Terminate();
  void Connection1Click();
  void reconClick();
  void About1Click();
  void SaveTXTClick();
  void SaveCSVClick();
  void ReCallReport1Click();
  // The supply-quality companion of a harmonics report, beside the report file.
  void WriteSupplyQualityCompanion(const QString& reportName, bool csv);
  void pviewClick();
  // Keeps the menu in step with the link: Re-Connect shows only while the analyser is silent.
  void FormPaint();

  void SaveSettings() override { settings_.SaveSettings(); }
  // The configuration beside a text report: the one read with a recalled report when there
  // was one, else the settings of the moment.
  void SaveReportConfigFile(const QString& FileName);
  // Each time the window becomes active again.
  void FormActivate();

  // Takes the splash down at the end of start-up.
  std::function<void()> CloseSplash;
  // The close is complete: the program ends.
  std::function<void()> OnClosed;

  analyser::SerialLink& Link() { return link_; }
  const platform::EventGuard& Guard() const { return guard_; }
  QLabel* Panel13() const;
  QLabel* Label43() const;
  MessageBanner& Banner() { return banner_; }
  Clock& ClockField() { return clock_; }
  MainMenu& Menu() { return menu_; }
  SettingsStore& Settings() { return settings_; }
  ConfigurationFiles& Configurations() { return configurations_; }
  StartUp& Start() { return startUp_; }
  Ui::TKR5800form& Controls() { return *ui_; }
  QString CaptionText(analyser::Caption control) const;
  analyser::MeasurementModel& Model() { return model_; }
  analyser::ReplyProcessor& Replies() { return replies_; }
  testctl::TestSetup& TestSetup() { return testSetup_; }
  QAction* MenuItem(const QString& name) const { return menu_.MenuItem(name); }

  // Module state of the main window.
  QDateTime TestStartTime;
  QString DataFolder;
  // The file dialogs: each starts in DataFolder, on the name last chosen in it.
  platform::FileDialog OpenDialog1;  // Re-Call Report
  platform::FileDialog SaveDialog1;  // text report
  platform::FileDialog SaveDialog2;  // CSV report
  report::ReportModel Report;
  bool TwoHundredPercentRuleUsed = false;
  // The wall clock, replaceable so a test can fix the date its report shows.
  std::function<QDateTime()> CurrentTime = [] { return QDateTime::currentDateTime(); };

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QWidget* CaptionWidget(analyser::Caption control) const;
  void ConnectMenu();
  Ui::TKR5800form& SetUpControls();
  report::ReportChoice CurrentReportChoice() const;

  PlatformServices services_;
  platform::EventGuard guard_;
  std::unique_ptr<Ui::TKR5800form> ui_;
  analyser::MeasurementModel model_;
  analyser::SerialLink link_;
  analyser::ReplyProcessor replies_;
  testctl::TestSetup testSetup_;
  MessageBanner banner_;
  Clock clock_;
  MainMenu menu_;
  SettingsStore settings_;
  ConfigurationFiles configurations_;
  StartUp startUp_;
  ShutDown shutDown_;
};

}  // namespace app
