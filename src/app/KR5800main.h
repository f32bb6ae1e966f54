#pragma once
// The main window: the composition root. It owns the controls (named as the program names
// them), the timers and the link; its event handlers are thin entry points into the
// subsystems. Platform services come from outside, so tests run the same window on
// virtual time, a fake port and scripted dialogs.

#include "link/MeasurementModel.h"
#include "link/ReplyHost.h"
#include "link/ReplyProcessor.h"
#include "link/SerialLink.h"
#include "app/ConfigurationFile.h"
#include "app/SettingsFile.h"
#include "app/ShutDown.h"
#include "report/HarmonicsReport.h"
#include "report/ReportFiles.h"
#include "report/ReportModel.h"
#include "testctl/TestControl.h"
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
                    public testctl::TestControlHost {
  Q_OBJECT
public:
  static constexpr int kStartupDelayMs = 2000;
  static constexpr int kBannerMs = 10000;
  static constexpr int kClockMs = 30000;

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

  // testctl::TestControlHost
  bool IsStartupComplete() const override { return StartupComplete; }
  void SetReportItemsEnabled(bool enabled) override;
  void ShowWarning(const QString& text) override { services_.dialogs.showWarning(text); }
  void ClearAllResults() override;
  void ClearReportLines() override { Report.ClearReportLines(model_); }
  void BuildTestReport() override;
  void RewriteReportDuration() override;
  void ClearTwoHundredPercentRule() override { TwoHundredPercentRuleUsed = false; }
  void UpdateMaxThcReportLine() override;
  void HarmonicsBlockDone() override;
  void AdvanceReportNumber() override { ReportNumber = std::int32_t(std::uint32_t(ReportNumber) + 1u); }
  void NoteTestStart() override { TestStartTime = CurrentTime(); }
  void RequestReadings() override;
  int ManualStep() const override { return 3; }

  // Display options: each sends the data request its view needs.
  void RadioGroup1Click();
  void RadioGroup2Click();

  void Panel13Click();
  void errortimerTimer();
  void starttimerTimer();
  void clocktimerTimer() { UpdateClock(); }
  void UpdateClock();

  // Menu handlers.
  void Exit1Click() { close(); }
  // A termination signal: closes the window as its close box does; a second one while the
  // close runs ends the program.
  void Terminate();
  void Connection1Click();
  void reconClick();
  void About1Click();
  void SaveCurrentConfiguration1Click();
  void LoadConfiguration1Click();
  void RestoreDefaultSettings1Click();
  void SaveTXTClick();
  void SaveCSVClick();
  void ReCallReport1Click();
  // The supply-quality companion of a harmonics report, beside the report file.
  void WriteSupplyQualityCompanion(const QString& reportName, bool csv);
  void pviewClick();
  // Keeps the menu in step with the link: Re-Connect shows only while the analyser is silent.
  void FormPaint();

  // The settings file, then the startup configuration. Does nothing until both have been
  // read at start-up, so an early exit cannot overwrite them with blank values, nor once the
  // window is closing (the close saves them itself). A failure is reported once, not at
  // every save, and never stops the caller.
  void SaveSettings() override;
  // Reads the settings file and opens the port. A settings folder that cannot be created is
  // reported here, and then nothing is ever saved: the settings have no place to go.
  void LoadSettings();

  // Configuration files: the startup configuration is read at start-up and rewritten by
  // every settings save.
  void LoadConfigFile(const QString& FileName);
  void SaveConfigFile(const QString& FileName);
  // The same without the message box; false when the file could not be written.
  bool WriteConfigFile(const QString& FileName);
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
  Ui::TKR5800form& Controls() { return *ui_; }
  QString CaptionText(analyser::Caption control) const;
  analyser::MeasurementModel& Model() { return model_; }
  analyser::ReplyProcessor& Replies() { return replies_; }
  testctl::TestControl& TestSetup() { return testControl_; }
  platform::Timer& errortimer() { return *errortimer_; }
  platform::Timer& starttimer() { return *starttimer_; }
  platform::Timer& clocktimer() { return *clocktimer_; }
  QAction* MenuItem(const QString& name) const;

  // Module state of the main window.
  bool StartupComplete = false;
  std::int32_t ReportNumber = 0;
  QDateTime TestStartTime;
  QString DataFolder;
  // The file dialogs: each starts in DataFolder, on the name last chosen in it.
  platform::FileDialog OpenDialog1;  // Re-Call Report
  platform::FileDialog OpenDialog3;  // Load Configuration
  platform::FileDialog SaveDialog1;  // text report
  platform::FileDialog SaveDialog2;  // CSV report
  platform::FileDialog SaveDialog3;  // Save Current Configuration
  ReportFont FontDialog1;  // the report and printer font
  report::ReportModel Report;
  bool TwoHundredPercentRuleUsed = false;
  // The wall clock, replaceable so a test can fix the date its report shows.
  std::function<QDateTime()> CurrentTime = [] { return QDateTime::currentDateTime(); };
  QImage TickBitmap, CrossBitmap, FillBitmap;


protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QWidget* CaptionWidget(analyser::Caption control) const;
  void BuildMenu();
  Ui::TKR5800form& SetUpControls();
  static platform::Dialogs::FileChoice ConfigurationFileChoice();
  void LoadConfiguration(ConfigurationReader& reader);
  report::ReportChoice CurrentReportChoice() const;
  void LoadMarkBitmaps();
  QString SettingsPath() const;
  void WriteSettings();

  PlatformServices services_;
  platform::EventGuard guard_;
  std::unique_ptr<Ui::TKR5800form> ui_;
  analyser::MeasurementModel model_;
  analyser::SerialLink link_;
  analyser::ReplyProcessor replies_;
  testctl::TestControl testControl_;
  std::unique_ptr<platform::Timer> starttimer_;
  std::unique_ptr<platform::Timer> errortimer_;
  std::unique_ptr<platform::Timer> clocktimer_;
  ShutDown shutDown_;
  bool settingsRead_ = false;
  bool settingsErrorReported_ = false;
  QString settingsFolderError_;  // why the settings folder cannot be used; empty when it can
};

}  // namespace app
