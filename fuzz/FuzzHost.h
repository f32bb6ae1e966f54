#pragma once
// The window as the reply fuzzer plays it: the answers it gives the decoding, and after each
// block what the window builds from it, each line then checked. The report goes through the
// window's own report session; the class C assessment and the manual switching records are
// run as the class C panel and the manual switching run run them, without their widgets.

#include "analyser/DisplayOptions.h"
#include "analyser/MeasurementModel.h"
#include "analyser/NullReplyHosts.h"
#include "analyser/Standard.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "platform/RecordingPrinter.h"
#include "report/ReportConfigurations.h"
#include "report/ReportModel.h"
#include "report/ReportPrinting.h"
#include "report/ReportSession.h"
#include "report/ReportSources.h"
#include "testctl/ManualSwitchingRecords.h"

#include <QString>

#include <array>
#include <bitset>
#include <functional>
#include <optional>

namespace fuzz {

// A broken promise: stops with a message libFuzzer records with the input.
[[noreturn]] void fault(const char* what);

// The window's settings for one input.
struct Answers {
  analyser::Standard standard = analyser::Standard::Harmonics;  // ComboBox1
  bool manualSwitching = false;                                 // RadioButton2, else Continuous (RadioButton1)
  bool classDAutomatic = false;                                 // CheckBox2
  bool firmwareBoxOk = false;                                   // the firmware box closed with OK
  bool graphClearPending = false;                               // a waveform graph waits to be cleared
  bool voltageFluctuations = false;                             // CheckBox3
  bool flicker = false;                                         // CheckBox6
  bool pltTest = false;                                         // CheckBox5, the 2-hour test
  bool classCByWaveform = false;                                // class C "<= 25W by Waveform"
  bool tableView = false;                                       // RadioGroup1 on "Table" when the input starts
  bool classCAutomaticBasis = false;                            // CheckBox9
  int frequencyIndex = 0;                                       // RadioGroup5: 0 50 Hz, 1 60 Hz, else none chosen
};

// No dialog is ever shown: the report session needs one only to save or recall.
class NullDialogs final : public platform::Dialogs {
public:
  void showStandardError(const QString&) override {}
  void showWarning(const QString&) override {}
  bool showInformation(const QString&) override { return false; }
  void showMessage(const QString&) override {}
  bool askYesNo(const QString&, Default) override { return false; }
  QString getSaveFileName(const FileChoice&) override { return {}; }
  QString getOpenFileName(const FileChoice&) override { return {}; }
  int execDialog(QDialog&) override { return 0; }
  bool printDialog(platform::Printer&, const QString&) override { return false; }
  void printerSetupDialog(platform::Printer&) override {}
  std::optional<QFont> fontDialog(const QFont&) override { return std::nullopt; }
};

class FuzzHost final : public analyser::NullReplyHosts,
                       public report::ReportSources,
                       public report::ReportConfigurations,
                       public analyser::ReportSaved,
                       public report::ReportFontChoice {
public:
  // The report each standard's test starts with is made once, from the model as it is now.
  explicit FuzzHost(analyser::MeasurementModel& model);

  // The next input: its answers, and the report as its test's start leaves it.
  void start(const Answers& answers);
  // The input is over: what must have held to its end is checked, and its texts are let go.
  void finish();

  // Runs while a message box is up or a command is sent: the window's event loop keeps
  // dispatching.
  std::function<void()> wait;
  void SendCommand(const QByteArray&) override {
    if (wait) wait();
  }

  // The decoding's questions.
  analyser::Standard measurementStandard() const override { return answers_.standard; }
  bool manualSwitching() const override { return answers_.manualSwitching; }
  bool classDBasisAutomatic() const override { return answers_.classDAutomatic; }
  bool showFirmwareTooOld(const QString&) override {
    if (wait) wait();
    return answers_.firmwareBoxOk;
  }
  bool GraphClearPending() const override { return answers_.graphClearPending; }

  // What the window shows that the report reads back, and the view the count-down chooses.
  void setCaption(analyser::Caption control, const QString& text) override;
  void setHarmonicsView(analyser::HarmonicsView view) override { harmonicsView_ = view; }

  // The blocks, as the window follows them.
  void updateMaxThcReportLine() override;
  void harmonicsBlockDone(analyser::HarmonicsBlockData data) override;
  void supplyCheckStored() override;
  void flickerBlockStored() override;
  void manualSwitchingTestComplete() override;
  int ManualStep() const override { return records_.ManualStep; }
  int recordedEvents() const override { return records_.recordedEvents(); }

  // The report's questions (its standard is the decoding's); it never saves, recalls or prints
  // here, but the files a save would write are built at the end of each input.
  report::ReportHeader header() const override;
  report::TestedOn testedOn() const override { return {}; }
  report::HarmonicsSummary harmonicsSummary() const override;
  report::FlickerSettings flickerSettings() const override;
  report::ReportChoice reportChoice() const override {
    return {answers_.standard == analyser::Standard::Flicker, answers_.flicker,
            answers_.standard == analyser::Standard::Harmonics && answers_.classCByWaveform};
  }
  bool classCTableShown() const {
    return harmonicsView_ == analyser::HarmonicsView::Table && answers_.classCByWaveform;
  }
  report::ReportFont reportFont() const override { return {}; }
  report::SupplyNominals supplyNominals() const override;
  report::GraphicDetails graphicDetails() const override { return {}; }
  QImage currentGraphic() const override { return {}; }
  QImage windowImage() const override { return {}; }
  void saveConfiguration(const QString&) override {}
  void writeConfiguration(const QString&, const QByteArray&) override {}
  std::optional<QByteArray> readConfiguration(const QString&) override { return std::nullopt; }
  void loadConfiguration(const std::optional<QByteArray>&) override {}
  void reportSaved() override {}
  void chooseFont() override {}

private:
  // As the class C panel: the assessment of every block with phase data, its tables only
  // while they are the view; a block without phase data judged by the tables alone.
  void assessClassC(analyser::HarmonicsBlockData data);
  // The longest a line may be: its layout and every text of the model it could show, now or
  // when an earlier block built it.
  qsizetype lineBound();
  // The report's rows from the measurement start on.
  void checkRows(const char* what);

  analyser::MeasurementModel& model_;
  NullDialogs dialogs_;
  platform::EventGuard guard_{dialogs_};
  platform::RecordingPrinter printer_;
  report::ReportSession reports_;
  report::ReportPrinting printing_;                  // the session's, never used here
  std::array<report::ReportModel, 3> startReports_;  // by standard
  Answers answers_;
  analyser::HarmonicsView harmonicsView_ = analyser::HarmonicsView::Waveform;
  qsizetype bound_ = 0;
  // Label80, Label81, Label96, Label31, Label97, Label78: the readings the flicker lines show.
  std::array<QString, 6> readings_;
  testctl::ManualSwitchingRecords records_;
  // The lines a finished manual switching run wrote, as it wrote them: they stay until the
  // next test.
  std::bitset<report::ReportModel::kLines> held_;
  std::array<QString, report::ReportModel::kLines> heldText_, heldCsv_;
};

}  // namespace fuzz
