#pragma once
// What the reply processor needs from the rest of the program, split by who answers it. Every
// call is synchronous: the order of the calls, their answers and the replies decoded inside a
// call that waits are part of the decoding. NullReplyHosts answers all of them for code that
// has no window; tests record them with a fake.

#include "analyser/DisplayOptions.h"
#include "analyser/Standard.h"
#include "link/MessagePanel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace analyser {

// The texts the reply processor writes, by what they show; the control that shows each, named
// beside it, is bound in app/CaptionBinding.cpp.
enum class Caption {
  CurrentRange,              // Label26
  LoadCurrentRmsUnit,        // Label27
  LoadCurrentPeakUnit,       // Label79
  TotalHarmonicCurrentUnit,  // Label94
  LoadPowerUnit,             // Label81
  MaxLoadPowerUnit,          // Label58
  ApparentPowerUnit,         // Label31
  SupplyVoltageRms,          // Label42
  SupplyVoltagePeak,         // Label83
  SupplyFrequency,           // Label91
  SupplyPeakAngle,           // Label5
  LoadCurrentRms,            // Label17
  LoadCurrentPeak,           // Label93
  TotalHarmonicCurrent,      // Label85
  LoadPower,                 // Label80
  MaxLoadPower,              // Label57
  ApparentPower,             // Label96
  PowerFactor,               // Label97
  SupplyCrestFactor,         // Label3
  LoadCrestFactor,           // Label78
  HarmonicsVerdict,          // Label2
  SupplyVerdict,             // Label63
  LimitsClass,               // Firstlabel
  LimitsClassNote,           // secondlabel
  LimitsFirstQuantity,       // thirdlabel
  LimitsFirstValue,          // firstvalue
  LimitsSecondQuantity,      // fourthlabel
  LimitsSecondValue,         // secondvalue
  TestStatus,                // Label59
  CountDown,                 // Label43
  FirmwareVersion,           // Label87
  StartTimedTest,            // Button5
  HoldRelease,               // Button13
};
inline constexpr int kCaptions = int(Caption::HoldRelease) + 1;

// The live readings and the controls a status frame changes.
class ReadingsView {
public:
  virtual ~ReadingsView() = default;
  virtual void setCaption(Caption control, const QString& text) = 0;
  virtual void setSupplyFaultLines(const QStringList& lines) = 0;  // Memo1
  virtual void setCountDownVisible(bool visible) = 0;              // Label43
  virtual void setAbortEnabled(bool enabled) = 0;                  // Button1
  virtual void enableSettingsPanels() = 0;                         // Panel1, Panel2
};

// The test settings the decoding reads.
class TestSettings {
public:
  virtual ~TestSettings() = default;
  virtual Standard measurementStandard() const = 0;  // ComboBox1
  virtual bool manualSwitching() const = 0;          // RadioButton2: test type Manual Switching
  virtual bool classDBasisAutomatic() const = 0;     // CheckBox2: class D basis "Automatic"
};

// The display area: its option groups, the graph and the controls beside it. The reply
// processor, the measurement standard, the range buttons and the flicker panel each use
// their share of it.
class Display {
public:
  virtual ~Display() = default;
  // Choosing a display option runs its handler when the option changes.
  virtual void setHarmonicsView(HarmonicsView view) = 0;  // RadioGroup1
  virtual void setFlickerView(FlickerView view) = 0;      // RadioGroup2
  // The graph area is blanked before the next waveform or flicker block is shown.
  virtual bool GraphClearPending() const = 0;
  virtual void setGraphClearPending() = 0;
  // A blank image over the whole graph area; clears the flag and waits three ticks.
  virtual void ClearGraphBitmap() = 0;
  virtual void DrawWaveformGraph() = 0;
  // A standard applied: the waveform's check box shows and no result grid does.
  virtual void showWaveformControls() = 0;
  virtual void ShowScaleButtons(bool visible) = 0;  // the histogram's
  // A harmonics mode reset returns the histogram to its automatic scale.
  virtual void setHistogramAutoScale() = 0;
};

// The report of the running test.
class ReportUpdates {
public:
  virtual ~ReportUpdates() = default;
  // A count-down frame under any standard but flicker.
  virtual void updateMaxThcReportLine() = 0;
};

// What a block L carried besides the harmonics table.
enum class HarmonicsBlockData {
  TooShort,          // under the table's length: nothing was decoded
  WithoutPhaseData,  // the table
  WithPhaseData,     // the table and the class C phase-angle groups (column 3 "2")
};

// The blocks whose results reach the report and the views. Their consumers are told in one
// call per block, so what they need from the window is read once and handed down with it.
class BlockEvents {
public:
  virtual ~BlockEvents() = default;
  // Every block L that was not cut short, once what it carried is in the model.
  virtual void harmonicsBlockDone(HarmonicsBlockData data) = 0;
  // Every block H, once its fields are in FlickerFields: the report lines, then the flicker
  // view shown.
  virtual void flickerBlockStored() = 0;
  // A whole block Q is in SupplyCheckFields and the data stream has been asked for again.
  // Throws when the block cannot be read; its fields are then taken out again.
  virtual void supplyCheckStored() = 0;
};

// The steps of a manual switching run.
class ManualSwitchingRun {
public:
  virtual ~ManualSwitchingRun() = default;
  virtual void manualSwitchingPrompts(int secondsToGo) = 0;
  // A status frame in state Q with Manual Switching selected.
  virtual void manualSwitchingTestComplete() = 0;
  // The number of the next step.
  virtual int ManualStep() const = 0;
  // The steps recorded so far in this run.
  virtual int recordedEvents() const = 0;
  // A new run from step 1; false, and nothing changes, when the user keeps a finished run's
  // unsaved results.
  virtual bool NewTest() = 0;
};

// The program around the link: refusing a firmware that is too old.
class Application {
public:
  virtual ~Application() = default;
  // An information box with OK; true when it was closed with OK.
  virtual bool showFirmwareTooOld(const QString& text) = 0;
  virtual void terminateApplication() = 0;
};

struct ReplyHosts {
  ReadingsView& readings;
  seriallink::MessagePanel& banner;
  const TestSettings& settings;
  Display& display;
  ReportUpdates& report;
  BlockEvents& blocks;
  ManualSwitchingRun& manualSwitching;
  Application& application;
};

}  // namespace analyser
