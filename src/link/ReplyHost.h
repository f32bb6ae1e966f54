#pragma once
// What the reply processor needs from the window and from the other subsystems. The main
// window implements it; tests use a recording fake. The block decoders and the report,
// display and manual switching hooks are filled in by their own subsystems.

#include <QString>
#include <QStringList>

namespace analyser {

// The controls whose text the reply processor writes, by their names in the window.
enum class Caption {
  Label26,  // current range
  Label27, Label79, Label94, Label81, Label58, Label31,  // units
  Label42, Label83, Label91, Label5, Label17, Label93, Label85, Label80, Label57, Label96,
  Label97, Label3, Label78,  // live readings and factors
  Label2, Label63,           // harmonics verdict, supply verdict
  Firstlabel, secondlabel, thirdlabel, firstvalue, fourthlabel, secondvalue,  // Panel9 rows
  Label59, Label43,          // test status, count-down
  Label87,                   // firmware version
  Button5,                   // Start Timed Test
  Button13,                  // Hold / Release
};

class ReplyHost {
public:
  virtual ~ReplyHost() = default;

  virtual void SetCaption(Caption control, const QString& text) = 0;
  virtual void SetSupplyFaultLines(const QStringList& lines) = 0;  // Memo1
  virtual void SetCountDownVisible(bool visible) = 0;               // Label43
  virtual void SetAbortEnabled(bool enabled) = 0;                   // Button1
  virtual void EnableSettingsPanels() = 0;                          // Panel1, Panel2
  virtual void ShowMessagePanel(const QString& msg) = 0;
  virtual void HideMessagePanel() = 0;

  // ComboBox1: 0 harmonics, 1 flicker, -1 none.
  virtual int MeasurementStandard() const = 0;
  // RadioButton2: test type Manual Switching.
  virtual bool ManualSwitching() const = 0;
  // CheckBox2: class D basis "Automatic".
  virtual bool ClassDBasisAutomatic() const = 0;
  // Setting a display option's index runs its handler when the index changes.
  virtual void SetHarmonicsView(int index) = 0;  // RadioGroup1
  virtual void SetFlickerView(int index) = 0;    // RadioGroup2

  // An information box with OK; true when it was closed with OK.
  virtual bool ShowFirmwareTooOld(const QString& text) = 0;
  virtual void TerminateApplication() = 0;

  // Display hooks.
  virtual bool GraphClearPending() const { return false; }
  virtual void ClearGraphBitmap() {}
  virtual void DrawWaveformGraph() {}

  // Blocks decoded by their own subsystems.
  virtual void DecodeFlickerBlock(const QByteArray& /*line*/) {}
  // Block L: the class C phase-angle data of a decoded block (column 3 "2"), then the report
  // rows and the harmonics display, which follow every block L that was not cut short.
  virtual void ClassCPhaseData(const QByteArray& /*line*/) {}
  virtual void HarmonicsBlockDone() {}
  virtual void DecodeSupplyCheckBlock(const QByteArray& /*line*/) {}

  // Report and manual switching hooks.
  virtual void UpdateMaxThcReportLine() {}
  virtual void ManualSwitchingPrompts(int /*secondsToGo*/) {}
  // A status frame in state Q with Manual Switching selected.
  virtual void ManualSwitchingTestComplete() {}
  virtual int ManualStep() const { return 3; }
};

}  // namespace analyser
