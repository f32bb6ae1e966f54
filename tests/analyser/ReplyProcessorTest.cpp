/*
 * Drives ReplyProcessor one reply at a time and checks what lands in the MeasurementModel and what
 * the FakeReplyHost is told. The host hears captions, banners, memo lines, view switches, sent
 * commands and terminations. Most replies come from the simulator's statusFrame: status columns
 * built from a StatusFields record, then a block letter and its content. Many tests check order: a
 * field that does not convert throws ConversionError and leaves later steps undone. Replies
 * decoded inside host callbacks, such as manual step storage or a view switch, must be seen by the
 * outer reply's remaining steps.
 */
#include "analyser/ReplyProcessor.h"

#include "analyser/FakeReplyHost.h"
#include "platform/ConversionError.h"
#include "sim/AnalyserSimulator.h"

#include <gtest/gtest.h>

using analyser::Caption;
using analyser::FlickerView;
using analyser::HarmonicsView;
using analyser::Standard;
using sim::AnalyserSimulator;
using sim::StatusFields;

namespace {

// The processor is declared after model and host, so it is built from members that are already
// initialised. The list sent records every command passed to the host.
struct ProcessorFixture : ::testing::Test {
  analyser::MeasurementModel model;
  testing_support::FakeReplyHost host;
  std::vector<QByteArray> sent;
  analyser::ReplyProcessor processor{model, host.hosts(), host};

  ProcessorFixture() {
    host.onSend = [this](const QByteArray& c) { sent.push_back(c); };
  }
  // The default block is a full voltage waveform, so tests that only set fields still run the
  // waveform path.
  void frame(const StatusFields& f, char block = 'V', const QByteArray& content = AnalyserSimulator::voltageSamples()) {
    processor.ProcessAnalyserReply(AnalyserSimulator::statusFrame(f, block, content));
  }
  // Returns a frame with the given state text and every other field at its StatusFields default.
  static StatusFields state(const char* s) {
    StatusFields f;
    f.state = s;
    return f;
  }
};

}  // namespace

TEST_F(ProcessorFixture, FirmwareVersionCheck) {
  struct Case {
    const char* reply;
    bool refused;
    bool ok;
    int terminations;
  };
  // The version threshold sits at 2.89, which passes while 2.88 is refused. Termination follows a
  // refusal only when the information box returns OK.
  const Case cases[] = {
      {"!r,3.10\r\n", false, true, 0},
      {"!r,2.89\r\n", false, true, 0},  // exactly 2.89 passes
      {"!r,2.88\r\n", true, true, 1},   // OK ends the program
      {"!r,2.5\r\n", true, false, 0},   // closed another way: the program runs on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // The host's records are reset per case, so each expectation counts only that case's reply.
    host.information.clear();
    host.firmwareShownAtRefusal.clear();
    host.terminations = 0;
    host.informationOk = c.ok;
    processor.ProcessAnalyserReply(c.reply);
    EXPECT_EQ(host.information.size(), c.refused ? 1 : 0);
    if (c.refused) {
      EXPECT_EQ(host.information[0], QString("Fimware version 3.00 or later is required for this version of Velmora"));
      EXPECT_EQ(host.firmwareShownAtRefusal, QStringList{model.FirmwareVersionText})
          << "the window behind the refusal names the firmware refused";
    }
    EXPECT_EQ(host.terminations, c.terminations);
    EXPECT_EQ(host.caption(Caption::FirmwareVersion), model.FirmwareVersionText) << "shown also when refused";
  }
  host.captions.clear();
  // Both a version that does not convert and a reply with no field 2 must throw.
  EXPECT_THROW(processor.ProcessAnalyserReply("!r,abc\r\n"), platform::ConversionError);
  EXPECT_FALSE(host.has(Caption::FirmwareVersion)) << "the failed conversion ends the reply before the caption";
  EXPECT_THROW(processor.ProcessAnalyserReply("!r\r\n"), platform::ConversionError);
}

TEST_F(ProcessorFixture, CapitalRIsAStatusReply) {
  // So short a status reply has no fundamental current, which the decoding insists on.
  EXPECT_THROW(processor.ProcessAnalyserReply("!R,3.10\r\n"), platform::ConversionError);
  // Upper-case R takes the status path, so field 2 is stored as AnalyserStatus before the throw,
  // and no version is recorded.
  EXPECT_EQ(model.AnalyserStatus, QString("3.10"));
  EXPECT_TRUE(model.FirmwareVersionText.isEmpty());
  EXPECT_FALSE(host.has(Caption::FirmwareVersion));
}

TEST_F(ProcessorFixture, StatusFieldsGoToTheModelAndTheCaptions) {
  StatusFields f;  // range "5": 12 A, harmonics in mA, power in W
  f.state = "U";
  f.voltageRms = "V230.1";
  f.voltagePeak = "325.4";
  f.frequency = "50.01";
  f.peakAngle = "89.5";
  f.supplyFaults = "C";
  f.currentRms = "I4.000";
  f.currentPeak = "6.000";
  f.fundamentalCurrent = "3910.0";
  f.totalHarmonicCurrent = "412.5";
  f.power = "P905.0";
  // The blanks around the apparent power must be trimmed from the stored text.
  f.apparentPower = "  925.0 ";
  f.harmonicsVerdict = "0";
  f.limitsClass = "A";
  f.classValue1 = "905.0";
  frame(f);

  EXPECT_EQ(model.SupplyVoltageRmsText, QString("230.1"));
  EXPECT_EQ(model.LoadCurrentRmsText, QString("4.000"));
  EXPECT_EQ(model.LoadPowerText, QString("905.0"));
  EXPECT_EQ(model.ApparentPowerText, QString("925.0"));
  EXPECT_EQ(model.HarmonicTexts[2][1], QString("3910.0"));
  EXPECT_EQ(model.HarmonicValues[2][1], 3910.0f);
  EXPECT_EQ(model.FundamentalCurrent, 3910.0f);
  EXPECT_EQ(model.MaxFundamentalCurrent, 3910.0f);
  // The derived captions follow from the fields: 905/925 gives power factor 0.978, 325.4/230.1
  // gives supply crest 1.414, and 6.000/4.000 gives load crest 1.500.
  const std::pair<Caption, const char*> expected[] = {
      {Caption::CurrentRange, "12 A Peak"},
      {Caption::LoadCurrentRmsUnit, "A"},
      {Caption::LoadCurrentPeakUnit, "A"},
      {Caption::TotalHarmonicCurrentUnit, "mA"},
      {Caption::LoadPowerUnit, "W"},
      {Caption::MaxLoadPowerUnit, "W"},
      {Caption::ApparentPowerUnit, "VA"},
      {Caption::SupplyVoltageRms, "230.1"},
      {Caption::SupplyVoltagePeak, "325.4"},
      {Caption::SupplyFrequency, "50.01"},
      {Caption::SupplyPeakAngle, "89.5"},
      {Caption::LoadCurrentRms, "4.000"},
      {Caption::LoadCurrentPeak, "6.000"},
      {Caption::TotalHarmonicCurrent, "412.5"},
      {Caption::LoadPower, "905.0"},
      {Caption::ApparentPower, "925.0"},
      {Caption::MaxLoadPower, "  0.00"},  // the maximum up to the previous reply
      {Caption::PowerFactor, " 0.978"},
      {Caption::SupplyCrestFactor, " 1.414"},
      {Caption::LoadCrestFactor, " 1.500"},
      {Caption::HarmonicsVerdict, "PASS"},
      {Caption::SupplyVerdict, "Supply Fails :"},
      {Caption::LimitsClass, "Class A  Limits Apply."},
      {Caption::LimitsFirstQuantity, "Actual Power"},
      {Caption::LimitsFirstValue, "905.0 W"},
      {Caption::TestStatus, "Free Run."},
      {Caption::StartTimedTest, "Start Timed Test"},
  };
  for (const auto& [c, text] : expected) EXPECT_EQ(host.caption(c), QString(text)) << int(c);
  EXPECT_EQ(host.memo, (QStringList{"Frequency Limits", "Crest Limits"}));

  // After a reset, the first frame still shows the maximum from before the reset (0.00), and only
  // the second frame shows 905.00. The caption therefore lags the tracking by one reply.
  model.ResetReadingExtremes();
  frame(f);
  EXPECT_EQ(host.caption(Caption::MaxLoadPower), QString("  0.00"))
      << "the first reading after a reset shows next time";
  frame(f);
  EXPECT_EQ(host.caption(Caption::MaxLoadPower), QString("905.00"));
  EXPECT_EQ(model.Extremes.LoadPowerMin, 905.0f);
}

TEST_F(ProcessorFixture, VerdictCaption) {
  struct Case {
    const char* verdict;
    const char* cls;
    const char* label2;
  };
  // A verdict of exactly "0" gives PASS, while "1", "00" and empty give FAIL. Class L replaces the
  // verdict with the A and B texts, which are empty here.
  const Case cases[] = {{"0", "A", "PASS"}, {"1", "A", "FAIL"}, {"00", "A", "FAIL"},
                        {"", "A", "FAIL"},  {"0", "", "PASS"},  {"0", "L", "A=   B= "}};
  for (const auto& c : cases) {
    StatusFields f;
    f.harmonicsVerdict = c.verdict;
    f.limitsClass = c.cls;
    f.classValue1 = "0.05";
    f.classValue2 = "0.1";
    frame(f);
    EXPECT_EQ(host.caption(Caption::HarmonicsVerdict), QString(c.label2)) << c.verdict << "/" << c.cls;
  }
  // With class L the caption joins the model's overall verdicts. The first value 0.05 shows as
  // 50mA, a factor of 1000.
  model.OverallVerdictA = "PASS";
  model.OverallVerdictB = "FAIL";
  StatusFields f;
  f.limitsClass = "L";
  f.classValue1 = "0.05";
  f.classValue2 = "0.1";
  frame(f);
  EXPECT_EQ(host.caption(Caption::HarmonicsVerdict), QString("A= PASS  B= FAIL"));
  EXPECT_EQ(host.caption(Caption::LimitsFirstValue), QString("50mA"));
}

TEST_F(ProcessorFixture, EmptyLeadingFieldsKeepTheirDefaults) {
  // Fields 2 to 4 are empty, so state and range codes keep the constructor's W, 0 and 0, and the
  // status caption follows W. The short line still raises one Parsing Error banner.
  processor.ProcessAnalyserReply("!D0,,,,V230.0,325,50,90,0,I1,2,3,4,P5,6,0,A,1,2;\r\n");
  EXPECT_EQ(model.AnalyserStatus, QString("W"));
  EXPECT_EQ(model.CurrentRangeCode, QString("0"));
  EXPECT_EQ(model.VoltageRangeCode, QString("0"));
  EXPECT_EQ(host.caption(Caption::TestStatus), QString("Ready to Start Timed Test."));
  EXPECT_EQ(host.banners, QStringList{"Parsing Error"});
}

TEST_F(ProcessorFixture, BlockLetterColumn) {
  const QByteArray status = AnalyserSimulator::statusPart(StatusFields{});  // 107 columns
  ASSERT_EQ(status.size(), 107);
  struct Case {
    const char* name;
    QByteArray line;
    QStringList blocks;
    QStringList banners;
  };
  QByteArray with107Letter = status;
  with107Letter[106] = 'L';
  // The block letter is read at column 108, and a blank there falls back to column 107. A line
  // that ends at column 107, an unknown letter, or a lower-case letter raises Parsing Error and no
  // block.
  const Case cases[] = {
      {"107 columns, a letter in 107", with107Letter, {}, {"Parsing Error"}},
      {"blank in 108 falls back to 107", with107Letter + " \r\n", {"L"}, {}},
      {"letter in 108", status + "Q" + AnalyserSimulator::supplyCheckBlock() + "\r\n", {"Q"}, {}},
      {"flicker block", status + "H,1\r\n", {"H"}, {}},
      {"unknown letter", status + "Z\r\n", {}, {"Parsing Error"}},
      {"lower case", status + "l\r\n", {}, {"Parsing Error"}},
  };
  for (const auto& c : cases) {
    host.blocks.clear();
    host.banners.clear();
    processor.ProcessAnalyserReply(c.line);
    EXPECT_EQ(host.blocks, c.blocks) << c.name;
    EXPECT_EQ(host.banners, c.banners) << c.name;
  }
}

TEST_F(ProcessorFixture, FundamentalThatDoesNotConvertEndsTheReplyAfterItsText) {
  // The reset makes a moved voltage maximum visible, since it would rise from 0.
  model.ResetReadingExtremes();
  StatusFields f;
  // An empty fundamental does not convert, so the reply stops there. The verdict caption was
  // preset to PASS to show that the FAIL from verdict "1" is never applied.
  f.fundamentalCurrent = "";
  f.harmonicsVerdict = "1";
  host.captions[Caption::HarmonicsVerdict] = "PASS";
  EXPECT_THROW(frame(f), platform::ConversionError);
  EXPECT_EQ(model.TotalHarmonicCurrentText, QString("412.5")) << "fields up to 13 are stored";
  EXPECT_EQ(host.caption(Caption::HarmonicsVerdict), QString("PASS")) << "the verdict is not applied";
  EXPECT_EQ(model.Extremes.SupplyVoltageRmsMax, 0.0f) << "the extremes are not moved";
  EXPECT_EQ(host.waveformDraws, 0) << "the block is not applied";
}

TEST_F(ProcessorFixture, ClassLValueThatDoesNotConvertEndsTheReplyWithTheLowerRowsEmptied) {
  struct Case {
    const char* f18;
    const char* f19;
  };
  // The cases are a non-numeric first value, an empty second value and an empty first value.
  const Case cases[] = {{"x", "0.1"}, {"0.1", ""}, {"", "0.1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.f18) + " / " + c.f19);
    StatusFields o;
    o.limitsClass = "O";
    o.classValue1 = "3";
    o.classValue2 = "5";
    // An O frame first fills the class note row, so the later emptying is visible.
    frame(o);
    ASSERT_EQ(host.caption(Caption::LimitsClassNote), QString("below Minimum Threshold"));
    const int draws = host.waveformDraws;
    StatusFields l;
    l.limitsClass = "L";
    l.classValue1 = c.f18;
    l.classValue2 = c.f19;
    // The new voltage reveals whether readings after the class rows were applied, because the
    // caption must stay at the earlier 230.0.
    l.voltageRms = "V231.5";
    EXPECT_THROW(frame(l), platform::ConversionError);
    for (Caption row : {Caption::LimitsClassNote, Caption::LimitsSecondQuantity, Caption::LimitsSecondValue})
      EXPECT_EQ(host.caption(row), QString()) << int(row);
    EXPECT_EQ(host.caption(Caption::SupplyVoltageRms), QString("230.0"))
        << "the readings after the class rows are not applied";
    EXPECT_EQ(host.waveformDraws, draws) << "nor is the block";
  }
}

TEST_F(ProcessorFixture, StateLetters) {
  struct Case {
    const char* state;
    const char* label59;
    bool held;
    const char* reportText;
    bool panels;
    bool countDown;
  };
  const Case cases[] = {
      {"A", "Range NOT Locked.", false, "", false, false},
      {"F", "Load Power OFF", false, "", false, false},
      {"H", "Test on Hold", false, "", true, false},
      {"I", "Results Invalid. Test Aborted.", false, "Results Invalid. Test Aborted.", true, false},
      {"O", "Overload.", false, "Overload. Test Stopped", true, false},
      {"Q", "Test Complete. Results Held.", true, "", true, false},  // a continuous test's Q leaves it
      {"T   10", "Test Running", false, "", false, true},
      {"U", "Free Run.", false, "", true, false},
      {"W", "Ready to Start Timed Test.", false, "", true, false},
      {"B", "(unchanged)", true, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // ResultsHeld starts true and the status caption starts at a marker for each case, so both
    // clearing and leaving them alone are visible. B changes neither.
    model.Progress.ResultsHeld = true;
    host.captions[Caption::TestStatus] = "(unchanged)";
    host.panelsEnabled = 0;
    frame(state(c.state));
    EXPECT_EQ(host.caption(Caption::TestStatus), QString(c.label59));
    EXPECT_EQ(model.Progress.ResultsHeld, c.held);
    EXPECT_EQ(model.ReportStatusText, QString(c.reportText));
    EXPECT_EQ(host.panelsEnabled > 0, c.panels);
    EXPECT_EQ(host.countDownVisible, c.countDown);
  }
}

TEST_F(ProcessorFixture, ManualSwitchingStates) {
  host.manual = true;
  host.standard = Standard::Flicker;
  host.manualStep = 4;
  host.eventsRecorded = 3;
  // In manual mode, F holds results, shows the Use Unit Switch banner and names step 4 on the
  // start button.
  frame(state("F"));
  EXPECT_TRUE(model.Progress.ResultsHeld);
  EXPECT_EQ(host.banners, QStringList{"Use Unit Switch"});
  EXPECT_EQ(host.caption(Caption::StartTimedTest), QString("Start Step 4"));
  // Load power off before the held result: the step is not stored.
  host.bannerShown = true;
  // A Q with no count-down since the last F stores nothing. It sets the step text, hides the
  // banner, sends nothing and disables abort.
  frame(state("Q"));
  EXPECT_EQ(host.manualCompletes, 0);
  EXPECT_EQ(host.caption(Caption::TestStatus), QString("Step 3 Complete. Results Held."));
  EXPECT_FALSE(host.bannerShown);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(host.abortEnabled);

  // A step counts down, then its first held result is stored, once.
  frame(state("T   10"));
  EXPECT_FALSE(model.Progress.ResultsHeld);
  // After a T clears ResultsHeld, three Qs store the step only once, because the first Q holds the
  // results.
  for (int q = 0; q < 3; ++q) frame(state("Q"));
  EXPECT_EQ(host.manualCompletes, 1);
  EXPECT_TRUE(model.Progress.ResultsHeld);

  // A new run holds the results it finds; nothing is recorded yet.
  host.eventsRecorded = 0;
  frame(state("Q"));
  EXPECT_EQ(host.caption(Caption::TestStatus), QString("Test Complete. Results Held."));
  EXPECT_EQ(host.manualCompletes, 1);
}

TEST_F(ProcessorFixture, ManualSwitchingStoresTheStepWithResultsAlreadyHeld) {
  // The step's own waits (settings save, message box) decode further replies: a Q decoded
  // inside it finds the results held.
  host.manual = true;
  host.standard = Standard::Flicker;
  frame(state("T    1"));
  // The nested Q is decoded while the step is being stored. It finds ResultsHeld already true, so
  // manualCompletes stays at 1, and its status text is the one left showing.
  host.onManualComplete = [this] {
    EXPECT_TRUE(model.Progress.ResultsHeld);
    frame(state("Q"));
  };
  frame(state("Q"));
  EXPECT_EQ(host.manualCompletes, 1);
  EXPECT_EQ(host.caption(Caption::TestStatus), QString("Step 2 Complete. Results Held.")) << "the nested reply's text";
}

TEST_F(ProcessorFixture, AbortedTestPutsHoldBack) {
  // An aborted test clears an active hold, relabels the button Hold and hides the banner.
  model.Progress.HoldActive = true;
  host.captions[Caption::HoldRelease] = "Release";
  host.bannerShown = true;
  frame(state("I"));
  EXPECT_FALSE(model.Progress.HoldActive);
  EXPECT_EQ(host.caption(Caption::HoldRelease), QString("Hold"));
  EXPECT_FALSE(host.bannerShown);
}

TEST_F(ProcessorFixture, CountDownCaptionAndViewSwitch) {
  struct Case {
    const char* state;
    Standard standard;
    bool manual;
    const char* label43;
    std::vector<HarmonicsView> harmonics;
    std::vector<FlickerView> flicker;
    std::vector<int> prompts;
  };
  // The count-down caption is the state text after T, trimmed and at most 5 characters long, so
  // "T12345678" shows "12345". Non-manual harmonics switch view at 2 and flicker at 0. Manual
  // harmonics switch at 1, while manual flicker prompts instead, and "abc" or "-5" never match.
  const Case cases[] = {
      {"T  120", Standard::Harmonics, false, "120 Seconds to Go.", {}, {}, {}},
      {"T    3", Standard::Harmonics, false, "3 Seconds to Go.", {}, {}, {}},
      {"T    2", Standard::Harmonics, false, "2 Seconds to Go.", {HarmonicsView::Table}, {}, {}},
      {"T    0", Standard::Flicker, false, "0 Seconds to Go.", {}, {FlickerView::VoltageFluctuations}, {}},
      {"T    2", Standard::None, false, "2 Seconds to Go.", {}, {}, {}},
      {"T    1", Standard::Flicker, true, "1 Seconds to Go.", {}, {}, {1}},  // manual flicker: prompts, never the view
      {"T    1", Standard::Harmonics, true, "1 Seconds to Go.", {HarmonicsView::Table}, {}, {}},
      {"T  abc", Standard::Harmonics, false, "abc Seconds to Go.", {}, {}, {}},
      {"T   -5", Standard::Harmonics, false, "-5 Seconds to Go.", {}, {}, {}},  // held unsigned: far from 2
      {"T", Standard::Harmonics, false, "Seconds to Go.", {}, {}, {}},
      {"T12345678", Standard::Harmonics, false, "12345 Seconds to Go.", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    host.standard = c.standard;
    host.manual = c.manual;
    host.harmonicsViews.clear();
    host.flickerViews.clear();
    host.prompts.clear();
    frame(state(c.state));
    EXPECT_EQ(host.caption(Caption::CountDown), QString(c.label43));
    EXPECT_EQ(host.caption(Caption::TestStatus), QString("Test Running"));
    EXPECT_EQ(host.harmonicsViews, c.harmonics);
    EXPECT_EQ(host.flickerViews, c.flicker);
    EXPECT_EQ(host.prompts, c.prompts);
  }
}

TEST_F(ProcessorFixture, CountDownReadsTheModelAfterAReplyDecodedInsideTheViewSwitch) {
  for (Standard standard : {Standard::Harmonics, Standard::Flicker}) {
    SCOPED_TRACE(int(standard));
    host.standard = standard;
    // The inner frame is decoded inside the outer frame's view switch. The outer frame's remaining
    // steps must then read the model the inner frame left: state "T    1" and range "2", which
    // gives ThcScale 1, where range "5" would give 1000.
    host.insideViewSwitch = [this] {
      StatusFields inner = state("T    1");
      inner.currentRange = "2";
      frame(inner);
    };
    StatusFields outer = state("T    2");
    outer.currentRange = "5";
    frame(outer);
    ASSERT_EQ(host.harmonicsViews.size() + host.flickerViews.size(), 2u) << "the outer and the inner switch";
    EXPECT_EQ(model.AnalyserStatus, QString("T    1"));
    EXPECT_EQ(host.caption(Caption::CountDown), QString("1 Seconds to Go.")) << "not the older frame's 2";
    EXPECT_EQ(model.ThcScale, 1.0f) << "the range the model holds, \"2\", not the older \"5\"";
    host.harmonicsViews.clear();
    host.flickerViews.clear();
  }
}

TEST_F(ProcessorFixture, MaxThcFollowsThePreviousFrameInTheCountDown) {
  StatusFields f = state("T  100");
  f.currentRange = "5";
  f.totalHarmonicCurrent = "400.0";
  // In state T, MaxThc compares the previous frame's total times ThcScale. The first frame has
  // none, the second sees 400.0 × 1000 = 400000, and 300 × 1 after the range change is smaller.
  frame(f);
  EXPECT_EQ(model.MaxThc, 0.0f) << "the first count-down frame sees no total yet";
  EXPECT_EQ(model.ThcScale, 1000.0f);
  f.totalHarmonicCurrent = "300.0";
  frame(f);
  EXPECT_EQ(model.MaxThc, 400000.0f) << "the previous frame's 400 mA";
  frame(f);
  EXPECT_EQ(model.MaxThc, 400000.0f);
  f.currentRange = "2";
  f.totalHarmonicCurrent = "x";
  frame(f);
  EXPECT_EQ(model.ThcScale, 1.0f);
  EXPECT_EQ(model.MaxThc, 400000.0f) << "300 A-scaled is less";
  frame(f);
  EXPECT_EQ(model.MaxThc, 400000.0f) << "a text that does not convert is skipped";
  // Each of the five T frames under harmonics updated the Max THC line once, and the flicker frame
  // adds none.
  EXPECT_EQ(host.maxThcUpdates, 5);
  host.standard = Standard::Flicker;
  frame(f);
  EXPECT_EQ(host.maxThcUpdates, 5) << "no Max THC line for flicker";
  frame(state("U"));
  EXPECT_EQ(model.MaxThc, 400000.0f) << "only state T moves it";
}

TEST_F(ProcessorFixture, OneSupplyCheckRequestPerCompletedTest) {
  model.Progress.SupplyCheckRequested = true;
  // The first Q sends "R:V;" and clears the request flag, so the later Qs send nothing.
  frame(state("Q"));
  frame(state("Q"));
  frame(state("Q"));
  EXPECT_EQ(sent, std::vector<QByteArray>{"R:V;"});
  EXPECT_FALSE(model.Progress.SupplyCheckRequested);
  EXPECT_FALSE(host.abortEnabled);
  EXPECT_EQ(host.caption(Caption::TestStatus), QString("Test Complete. Results Held."));
}

TEST_F(ProcessorFixture, WaveformBlocks) {
  QByteArray samples = AnalyserSimulator::voltageSamples();
  ASSERT_EQ(samples.size(), 301);
  // 0xFF must be stored as 255, and index 301 lies past the 301 samples, so it stays 0.
  samples[0] = char(0xFF);
  samples[300] = 0;
  host.clearPending = true;
  frame(StatusFields{}, 'V', samples);
  EXPECT_EQ(host.graphClears, 1);
  EXPECT_EQ(model.VoltageWaveform[0], 0xFF);
  EXPECT_EQ(model.VoltageWaveform[300], 0);
  EXPECT_EQ(model.VoltageWaveform[301], 0);
  EXPECT_EQ(host.waveformDraws, 1);

  frame(StatusFields{}, 'I', samples);
  EXPECT_EQ(model.CurrentWaveform[0], 0xFF);
  EXPECT_EQ(host.waveformDraws, 1) << "the current trace waits for the next voltage block";

  // A short block clears a pending graph and changes nothing else.
  const auto before = model.VoltageWaveform;
  host.clearPending = true;
  frame(StatusFields{}, 'V', samples.left(290));
  EXPECT_EQ(host.graphClears, 2);
  EXPECT_EQ(model.VoltageWaveform, before);
  EXPECT_EQ(host.waveformDraws, 1);
  frame(StatusFields{}, 'I', QByteArray());
  EXPECT_EQ(model.CurrentWaveform[0], 0xFF);
}

TEST_F(ProcessorFixture, BadLinesNeverReadOutOfBounds) {
  QByteArray big(5000, ',');
  big[0] = '!';
  const QByteArray lines[] = {
      "!",
      "!\n",
      "!r",
      "!r,",
      "!,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n",
      big,
      QByteArray("!\x00\x00\x00", 4),
      "!T\xff\xfe,\x80,\x81,V,\n",
      AnalyserSimulator::statusPart(StatusFields{}) + "V",
      AnalyserSimulator::statusPart(StatusFields{}) + "I\n",
  };
  // Each malformed line must either finish or throw ConversionError. The normal frame afterwards
  // must still decode, which shows that no earlier line left the processor stuck.
  for (const auto& l : lines) {
    try {
      processor.ProcessAnalyserReply(l);
    } catch (const platform::ConversionError&) {
      // a field the program insists on did not convert: the error box, then the next line
    }
  }
  frame(state("U"));
  EXPECT_EQ(host.caption(Caption::TestStatus), QString("Free Run."));
}
