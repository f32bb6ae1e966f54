#pragma once
// Test set-up and control: the harmonics and flicker settings panels with their layouts and
// handlers, the transfer of their settings to the analyser, the measurement standard and
// its mode reset with the flicker settling pause. The controls are the live settings: every
// change lays the panel out again and re-sends the standard's settings.

#include "link/MeasurementModel.h"
#include "link/ReplyProcessor.h"
#include "link/SerialLink.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"
#include "testctl/SettingsTransfer.h"

#include <QString>

#include <memory>

namespace Ui { class TKR5800form; }

namespace testctl {

// What test control needs from the rest of the window.
class TestControlHost {
public:
  virtual ~TestControlHost() = default;
  virtual bool IsStartupComplete() const = 0;
  virtual void RequestReadings() = 0;
  virtual void ShowMessagePanel(const QString& msg) = 0;
  virtual void SetReportItemsEnabled(bool enabled) = 0;
  virtual void ShowWarning(const QString& text) = 0;
  // The results, the report lines and a new manual switching run.
  virtual void ClearAllResults() = 0;
  virtual void AdvanceReportNumber() = 0;
  virtual void SaveSettings() = 0;
  // The report: emptied, then its header and summary built for the test being started.
  virtual void ClearReportLines() {}
  virtual void BuildTestReport() {}
  // The report's date line states the duration now in the duration field, after a correction.
  virtual void RewriteReportDuration() {}
  virtual void NoteTestStart() = 0;
  virtual void ClearTwoHundredPercentRule() {}
  // Display and manual switching steps filled in by their own parts of the program.
  virtual void DrawWaveformGraph() {}
  virtual void ShowScaleButtons(bool /*visible*/) {}
  virtual void ClearTestResultGrids() {}
  virtual void NewTest() {}
  virtual int ManualStep() const { return 3; }
};

class TestControl {
public:
  static constexpr int kSettlingMs = 25000;
  static constexpr int kModeResetTicks = 18;

  static constexpr int kDefaultDuration = 150;
  static constexpr int kMaxEvents = 24;

  TestControl(Ui::TKR5800form& ui, analyser::SerialLink& link, analyser::MeasurementModel& model,
              analyser::ReplyProcessor& replies, platform::Scheduler& scheduler,
              const platform::EventGuard& guard, TestControlHost& host);

  // Measurement standard: 0 harmonics, 1 flicker, -1 none.
  int Standard() const;

  void ComboBox1Click();
  void ResetMeasurementMode();
  void ApplyTestStandard();
  void FlickertimerTimer();

  // Harmonics panel.
  void ApplyHarmonicsSettings();
  void ComboBox3Click();
  void ComboBox8Click();
  void ComboBox7Click();
  void CheckBox2Click();
  void Edit3Change();
  void RebuildPowerThresholdList();

  // Flicker panel.
  void ApplyFlickerSettings();
  void GroupBox1Click() { ApplyFlickerSettings(); }
  void RadioButton1Click();
  void RadioButton2Click();
  void CheckBox5Click();
  void FlickerLimitChanged();  // CheckBox3, CheckBox6, ComboBox2, Edit2, ComboBox5
  void RadioGroup11Click();

  // Test run control.
  void Button5Click();   // Start Timed Test
  void SendTestDuration();
  void Button2Click();   // Free Run
  void Button13Click();  // Hold / Release
  void Button1Click();   // Abort Test
  void Button4Click();   // Reset Meter

  // Transfer to the analyser.
  void SendTestSettings();
  void SendFlickerModeSettings();
  void SendHarmonicsModeIfPending();
  void SendNominalSupply();

  HarmonicsSettings HarmonicsSnapshot() const;

  platform::Timer& Flickertimer() { return *flickertimer_; }

  float HarmonicsModePending = 3.0f;  // non-zero: the test-method command is due
  bool GraphClearPending = false;
  bool RangeLocked = false;
  bool HistogramAutoScale = true;
  std::uint16_t TestDuration = 0;
  std::uint8_t ManualEventCount = 0;

private:
  void Send(const Commands& commands);
  void ApplySensingLayout();
  void RequestStandardBlock();

  Ui::TKR5800form& ui_;
  analyser::SerialLink& link_;
  analyser::MeasurementModel& model_;
  analyser::ReplyProcessor& replies_;
  bool starting_ = false;
  platform::Scheduler& scheduler_;
  TestControlHost& host_;
  std::unique_ptr<platform::Timer> flickertimer_;
};

}  // namespace testctl
