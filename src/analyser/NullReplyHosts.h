#pragma once
// Every reply host at once, doing nothing: for the benchmark, the fuzzer and tests that
// decode replies without a window. Its answers: the harmonics standard, a timed test, the
// class D basis not automatic, no graph to clear, the firmware box closed without OK, and
// the manual step the program starts with, 3. Derive from it to answer otherwise.

#include "analyser/ReplyHosts.h"
#include "link/CommandSender.h"

namespace analyser {

class NullReplyHosts : public ReadingsView,
                       public seriallink::MessagePanel,
                       public TestSettings,
                       public Display,
                       public ReportUpdates,
                       public BlockEvents,
                       public ManualSwitchingRun,
                       public Application,
                       public seriallink::CommandSender {
public:
  ReplyHosts hosts() { return {*this, *this, *this, *this, *this, *this, *this, *this}; }

  void setCaption(Caption, const QString&) override {}
  void setSupplyFaultLines(const QStringList&) override {}
  void setCountDownVisible(bool) override {}
  void setAbortEnabled(bool) override {}
  void enableSettingsPanels() override {}

  void ShowMessagePanel(const QString&) override {}
  void hideMessagePanel() override {}
  void showPrompt(const QString&, const QColor&) override {}

  Standard measurementStandard() const override { return Standard::Harmonics; }
  bool manualSwitching() const override { return false; }
  bool classDBasisAutomatic() const override { return false; }

  void setHarmonicsView(HarmonicsView) override {}
  void setFlickerView(FlickerView) override {}
  bool GraphClearPending() const override { return false; }
  void setGraphClearPending() override {}
  void ClearGraphBitmap() override {}
  void DrawWaveformGraph() override {}
  void showWaveformControls() override {}
  void ShowScaleButtons(bool) override {}
  void setHistogramAutoScale() override {}

  void updateMaxThcReportLine() override {}
  void harmonicsBlockDone(HarmonicsBlockData) override {}
  void supplyCheckStored() override {}
  void flickerBlockStored() override {}

  void manualSwitchingPrompts(int) override {}
  void manualSwitchingTestComplete() override {}
  int ManualStep() const override { return 3; }
  int recordedEvents() const override { return 0; }
  bool NewTest() override { return true; }

  bool showFirmwareTooOld(const QString&) override { return false; }
  void terminateApplication() override {}

  // The commands the decoding sends go nowhere.
  void SendCommand(const QByteArray&) override {}
};

}  // namespace analyser
