#pragma once
// The reply hosts in one object that keeps the captions in a map and records every call.

#include "analyser/NullReplyHosts.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace testing_support {

class FakeReplyHost final : public analyser::NullReplyHosts {
public:
  using Caption = analyser::Caption;

  void SetCaption(Caption control, const QString& text) override { captions[control] = text; }
  void SetSupplyFaultLines(const QStringList& lines) override { memo = lines; }
  void SetCountDownVisible(bool visible) override { countDownVisible = visible; }
  void SetAbortEnabled(bool enabled) override { abortEnabled = enabled; }
  void EnableSettingsPanels() override { ++panelsEnabled; }
  void ShowMessagePanel(const QString& msg) override {
    banners << msg;
    bannerShown = true;
  }
  void HideMessagePanel() override { bannerShown = false; }
  analyser::Standard MeasurementStandard() const override { return standard; }
  bool ManualSwitching() const override { return manual; }
  bool ClassDBasisAutomatic() const override { return classDAutomatic; }
  void SetHarmonicsView(analyser::HarmonicsView view) override {
    harmonicsViews.push_back(view);
    viewSwitchWait();
  }
  void SetFlickerView(analyser::FlickerView view) override {
    flickerViews.push_back(view);
    viewSwitchWait();
  }
  bool ShowFirmwareTooOld(const QString& text) override {
    information << text;
    firmwareShownAtRefusal << caption(Caption::FirmwareVersion);
    return informationOk;
  }
  void TerminateApplication() override { ++terminations; }
  bool GraphClearPending() const override { return clearPending; }
  void ClearGraphBitmap() override {
    ++graphClears;
    clearPending = false;
  }
  void DrawWaveformGraph() override { ++waveformDraws; }
  void FlickerBlockStored() override { blocks << "H"; }
  void ClassCPhaseDataStored() override { ++classCBlocks; }
  void ClassCWithoutPhaseData() override { ++classCBlocksWithoutPhase; }
  void HarmonicsBlockDone() override { blocks << "L"; }
  void SupplyCheckStored() override { blocks << "Q"; }
  void UpdateMaxThcReportLine() override { ++maxThcUpdates; }
  void ManualSwitchingPrompts(int seconds) override { prompts.push_back(seconds); }
  void ManualSwitchingTestComplete() override {
    ++manualCompletes;
    if (auto inside = std::exchange(onManualComplete, nullptr)) inside();
  }
  int ManualStep() const override { return manualStep; }
  int RecordedEvents() const override { return recordedEvents; }

  QString caption(Caption c) const {
    auto it = captions.find(c);
    return it == captions.end() ? QString() : it->second;
  }
  bool has(Caption c) const { return captions.count(c) > 0; }

  // A view switch waits with messages dispatched; this runs once inside the next one, as a
  // reply decoded there would.
  std::function<void()> insideViewSwitch;
  // Runs once inside the next stored manual switching step.
  std::function<void()> onManualComplete;

  // What the host answers.
  analyser::Standard standard = analyser::Standard::Harmonics;
  bool manual = false;
  bool classDAutomatic = false;
  bool informationOk = true;
  bool clearPending = false;
  int manualStep = 3;
  int recordedEvents = 2;

  // What it was told.
  std::map<Caption, QString> captions;
  QStringList memo, banners, information, blocks;
  QStringList firmwareShownAtRefusal;  // what Label87 showed as each refusal came up
  bool countDownVisible = false, abortEnabled = true, bannerShown = false;
  int panelsEnabled = 0, terminations = 0, graphClears = 0, waveformDraws = 0, maxThcUpdates = 0, manualCompletes = 0,
      classCBlocks = 0, classCBlocksWithoutPhase = 0;
  std::vector<analyser::HarmonicsView> harmonicsViews;
  std::vector<analyser::FlickerView> flickerViews;
  std::vector<int> prompts;

private:
  void viewSwitchWait() {
    if (auto inside = std::exchange(insideViewSwitch, nullptr)) inside();
  }
};

}  // namespace testing_support
