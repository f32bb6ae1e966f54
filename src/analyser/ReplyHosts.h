#pragma once
// What the reply processor needs from the rest of the program, split by who answers it. Every
// call is synchronous: the order of the calls, their answers and the replies decoded inside a
// call that waits are part of the decoding. NullReplyHosts answers all of them for code that
// has no window; tests record them with a fake.

#include "analyser/Standard.h"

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
  virtual void SetCaption(Caption control, const QString& text) = 0;
  virtual void SetSupplyFaultLines(const QStringList& lines) = 0;  // Memo1
  virtual void SetCountDownVisible(bool visible) = 0;              // Label43
  virtual void SetAbortEnabled(bool enabled) = 0;                  // Button1
  virtual void EnableSettingsPanels() = 0;                         // Panel1, Panel2
};

// The red message banner.
class MessagePanel {
public:
  virtual ~MessagePanel() = default;
  virtual void ShowMessagePanel(const QString& msg) = 0;
  virtual void HideMessagePanel() = 0;
};

// The test settings the decoding reads.
class TestSettings {
public:
  virtual ~TestSettings() = default;
  virtual Standard MeasurementStandard() const = 0;  // ComboBox1
  virtual bool ManualSwitching() const = 0;          // RadioButton2: test type Manual Switching
  virtual bool ClassDBasisAutomatic() const = 0;     // CheckBox2: class D basis "Automatic"
};

// The display options and the waveform graph.
class Display {
public:
  virtual ~Display() = default;
  // Setting a display option's index runs its handler when the index changes.
  virtual void SetHarmonicsView(int index) = 0;  // RadioGroup1
  virtual void SetFlickerView(int index) = 0;    // RadioGroup2
  virtual bool GraphClearPending() const = 0;
  virtual void ClearGraphBitmap() = 0;
  virtual void DrawWaveformGraph() = 0;
};

// The report of the running test.
class ReportUpdates {
public:
  virtual ~ReportUpdates() = default;
  // A count-down frame under any standard but flicker.
  virtual void UpdateMaxThcReportLine() = 0;
  // Every block L that was not cut short, after its class C phase-angle data.
  virtual void HarmonicsBlockDone() = 0;
  // A whole block Q is in SupplyCheckFields and the data stream has been asked for again.
  virtual void SupplyCheckStored() = 0;
  // Every block H, once its fields are in FlickerFields: the report lines, then the flicker
  // view shown.
  virtual void FlickerBlockStored() = 0;
};

// The blocks decoded by their own subsystems, handed the whole reply line.
class BlockDecoders {
public:
  virtual ~BlockDecoders() = default;
  virtual void ClassCPhaseData(const QByteArray& line) = 0;  // a decoded block L with column 3 "2"
  virtual void ClassCWithoutPhaseData() = 0;                 // a decoded block L without it
};

// The steps of a manual switching run.
class ManualSwitchingRun {
public:
  virtual ~ManualSwitchingRun() = default;
  virtual void ManualSwitchingPrompts(int secondsToGo) = 0;
  // A status frame in state Q with Manual Switching selected.
  virtual void ManualSwitchingTestComplete() = 0;
  // The number of the next step.
  virtual int ManualStep() const = 0;
  // The steps recorded so far in this run.
  virtual int RecordedEvents() const = 0;
};

// The program around the link: refusing a firmware that is too old.
class Application {
public:
  virtual ~Application() = default;
  // An information box with OK; true when it was closed with OK.
  virtual bool ShowFirmwareTooOld(const QString& text) = 0;
  virtual void TerminateApplication() = 0;
};

struct ReplyHosts {
  ReadingsView& readings;
  MessagePanel& banner;
  const TestSettings& settings;
  Display& display;
  ReportUpdates& report;
  BlockDecoders& blocks;
  ManualSwitchingRun& manualSwitching;
  Application& application;
};

}  // namespace analyser
