/*
 * Records what the decoding tells its host and answers the host's questions from fields a test
 * presets, all in one NullReplyHosts object. Setters and notifications go into public members: a
 * caption map, string lists, counters and vectors, where a test reads them after driving the
 * decoder. Queries such as measurementStandard or ManualStep just return the preset members. Two
 * one-shot hooks let a test run code inside a view switch or a manual-switching completion, the
 * way a reply decoded during that wait would run.
 */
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

  // A later caption for the same control replaces the earlier one, so caption() gives the last
  // text set.
  void setCaption(Caption control, const QString& text) override { captions[control] = text; }
  // The commands the decoding sends.
  void SendCommand(const QByteArray& command) override {
    // With no onSend set, commands are dropped without a record.
    if (onSend) onSend(command);
  }
  std::function<void(const QByteArray&)> onSend;
  void setSupplyFaultLines(const QStringList& lines) override { memo = lines; }
  void setCountDownVisible(bool visible) override { countDownVisible = visible; }
  void setAbortEnabled(bool enabled) override { abortEnabled = enabled; }
  void enableSettingsPanels() override { ++panelsEnabled; }
  // Every message is appended to banners, and bannerShown stays true until hideMessagePanel.
  void ShowMessagePanel(const QString& msg) override {
    banners << msg;
    bannerShown = true;
  }
  void hideMessagePanel() override { bannerShown = false; }
  analyser::Standard measurementStandard() const override { return standard; }
  bool manualSwitching() const override { return manual; }
  bool classDBasisAutomatic() const override { return classDAutomatic; }
  void setHarmonicsView(analyser::HarmonicsView view) override {
    harmonicsViews.push_back(view);
    viewSwitchWait();
  }
  void setFlickerView(analyser::FlickerView view) override {
    flickerViews.push_back(view);
    viewSwitchWait();
  }
  // Keeps the FirmwareVersion caption as it stands at the moment of the call, and returns
  // informationOk, which is true unless a test changes it.
  bool showFirmwareTooOld(const QString& text) override {
    information << text;
    firmwareShownAtRefusal << caption(Caption::FirmwareVersion);
    return informationOk;
  }
  void terminateApplication() override { ++terminations; }
  bool GraphClearPending() const override { return clearPending; }
  // Clearing resets clearPending, so GraphClearPending reads false after the first clear.
  void ClearGraphBitmap() override {
    ++graphClears;
    clearPending = false;
  }
  void DrawWaveformGraph() override { ++waveformDraws; }
  void flickerBlockStored() override { blocks << "H"; }
  // blocks records the order of flicker "H", harmonics "L" and supply "Q" notices; a data value
  // other than the two phase kinds adds "L" but moves neither counter.
  void harmonicsBlockDone(analyser::HarmonicsBlockData data) override {
    if (data == analyser::HarmonicsBlockData::WithPhaseData) ++classCBlocks;
    if (data == analyser::HarmonicsBlockData::WithoutPhaseData) ++classCBlocksWithoutPhase;
    blocks << "L";
  }
  void supplyCheckStored() override { blocks << "Q"; }
  void updateMaxThcReportLine() override { ++maxThcUpdates; }
  void manualSwitchingPrompts(int seconds) override { prompts.push_back(seconds); }
  void manualSwitchingTestComplete() override {
    ++manualCompletes;
    // std::exchange empties the hook before calling it, so it runs once, and a completion reached
    // from inside it finds no hook; a hook that installs a new one leaves that for the next call.
    if (auto inside = std::exchange(onManualComplete, nullptr)) inside();
  }
  int ManualStep() const override { return manualStep; }
  int recordedEvents() const override { return eventsRecorded; }

  // An empty QString for a control never set; has() tells that apart from a caption set to an
  // empty text.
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
  // Defaults the host answers with until a test assigns other values.
  bool manual = false;
  bool classDAutomatic = false;
  bool informationOk = true;
  bool clearPending = false;
  int manualStep = 3;
  int eventsRecorded = 2;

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
  // The same one-shot rule as the manual-completion hook, shared by both view setters.
  void viewSwitchWait() {
    if (auto inside = std::exchange(insideViewSwitch, nullptr)) inside();
  }
};

}  // namespace testing_support
