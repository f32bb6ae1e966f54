#pragma once
// Every reply host at once, doing nothing: for the benchmark, the fuzzer and tests that
// decode replies without a window. Its answers: the harmonics standard, a timed test, the
// class D basis not automatic, no graph to clear, the firmware box closed without OK, and
// the manual step the program starts with, 3. Derive from it to answer otherwise.

#include "analyser/ReplyHosts.h"

namespace analyser {

class NullReplyHosts : public ReadingsView,
                       public MessagePanel,
                       public TestSettings,
                       public Display,
                       public ReportUpdates,
                       public ClassCBlocks,
                       public ManualSwitchingRun,
                       public Application {
public:
  ReplyHosts hosts() { return {*this, *this, *this, *this, *this, *this, *this, *this}; }

  void SetCaption(Caption, const QString&) override {}
  void SetSupplyFaultLines(const QStringList&) override {}
  void SetCountDownVisible(bool) override {}
  void SetAbortEnabled(bool) override {}
  void EnableSettingsPanels() override {}

  void ShowMessagePanel(const QString&) override {}
  void HideMessagePanel() override {}
  void ShowPrompt(const QString&, const QColor&) override {}

  Standard MeasurementStandard() const override { return Standard::Harmonics; }
  bool ManualSwitching() const override { return false; }
  bool ClassDBasisAutomatic() const override { return false; }

  void SetHarmonicsView(HarmonicsView) override {}
  void SetFlickerView(FlickerView) override {}
  bool GraphClearPending() const override { return false; }
  void SetGraphClearPending() override {}
  void ClearGraphBitmap() override {}
  void DrawWaveformGraph() override {}
  void ShowWaveformControls() override {}
  void ShowScaleButtons(bool) override {}
  void SetHistogramAutoScale() override {}

  void UpdateMaxThcReportLine() override {}
  void HarmonicsBlockDone() override {}
  void SupplyCheckStored() override {}
  void FlickerBlockStored() override {}

  void ClassCPhaseDataStored() override {}
  void ClassCWithoutPhaseData() override {}

  void ManualSwitchingPrompts(int) override {}
  void ManualSwitchingTestComplete() override {}
  int ManualStep() const override { return 3; }
  int RecordedEvents() const override { return 0; }
  bool NewTest() override { return true; }

  bool ShowFirmwareTooOld(const QString&) override { return false; }
  void TerminateApplication() override {}
};

}  // namespace analyser
