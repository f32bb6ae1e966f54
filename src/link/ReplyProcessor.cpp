/*
 * Decodes each complete reply line from the analyser into the measurement model and the window's
 * captions. ProcessAnalyserReply sends a line whose second byte is 'r' to FirmwareReply and every
 * other line to StatusReply. StatusReply reads the numbered fields through ReplyFields, sets the
 * unit and range captions, runs the state actions, then the readings and verdicts, and last
 * dispatches on the block code to a block decoder. The model and the ReplyHost are shared by every
 * step. Some host calls and the command send can wait and decode nested replies, so later steps
 * read the model again rather than keep values read earlier.
 */
#include "link/ReplyProcessor.h"

#include "link/AnalyserCommand.h"
#include "link/CurrentRanges.h"
#include "link/HarmonicsBlock.h"
#include "link/ReplyFields.h"
#include "link/StatusCaptions.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace analyser {
namespace {

// A waveform line must hold at least 409 bytes: its 301 samples run from column 109 (index 108)
// through column 409 (index 408).
constexpr qsizetype kWaveBlockEnd = 409;  // columns 109..409 hold the samples
constexpr qsizetype kWaveFirstColumn = 109;

// Gives an empty string for an empty or one-character field.
QString withoutFirstCharacter(const QString& s) { return s.mid(1); }

// Gives a null character for an empty string, so callers never index past the end.
QChar first(const QString& s) { return s.isEmpty() ? QChar() : s[0]; }

// Blanks and control characters off both ends.
QString trimmedOfControls(const QString& s) {
  // Any code unit at or below a space counts, so tabs, CR and LF go too; e.g. "\t1.5\r" gives
  // "1.5".
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= u' ') ++b;
  while (e > b && s[e - 1].unicode() <= u' ') --e;
  return s.mid(b, e - b);
}

}  // namespace

// The block code sits at column 108 (index 107), or at column 107 when column 108 is blank. A line
// shorter than 108 bytes gives 0, which StatusReply reports as a parsing error.
char BlockCode(const QByteArray& line) {
  if (line.size() < 108) return 0;
  const char c = line[107];
  return c == ' ' ? line[106] : c;
}

ReplyProcessor::ReplyProcessor(MeasurementModel& model, ReplyHost& host,
                               std::function<void(const QByteArray&)> sendCommand)
    : model_(model), host_(host), sendCommand_(std::move(sendCommand)) {}

// The fields are parsed once here and passed to whichever branch runs. A one-byte line counts as a
// status reply.
void ReplyProcessor::ProcessAnalyserReply(const QByteArray& ReplyLine) {
  const ReplyFields fields(ReplyLine);
  if (ReplyLine.size() >= 2 && ReplyLine[1] == 'r') FirmwareReply(fields);
  else StatusReply(ReplyLine, fields);
}

// Field 2 is kept as text for the caption and converted strictly for the comparison.
void ReplyProcessor::FirmwareReply(const ReplyFields& fields) {
  model_.FirmwareVersionText = fields.field(2);
  model_.FirmwareVersion = platform::strictFloat(model_.FirmwareVersionText);
  // Compared at double precision, so a version of exactly 2.89 passes.
  if (double(model_.FirmwareVersion) < 2.89) {
    // TerminateApplication is called only when the box closes with OK. Otherwise decoding carries
    // on and the version caption below is still set.
    if (host_.ShowFirmwareTooOld(QStringLiteral("Fimware version 3.00 or later is required for this version of Velmora")))
      host_.TerminateApplication();
  }
  host_.SetCaption(Caption::Label87, model_.FirmwareVersionText);
}

void ReplyProcessor::StatusReply(const QByteArray& line, const ReplyFields& fields) {
  auto& m = model_;
  // Fields 2 to 4 with their defaults, then the units and the range caption.
  m.AnalyserStatus = fields.field(2);
  if (m.AnalyserStatus.isEmpty()) m.AnalyserStatus = QStringLiteral("W");
  m.CurrentRangeCode = fields.field(3);
  if (m.CurrentRangeCode.isEmpty()) m.CurrentRangeCode = QStringLiteral("0");
  m.VoltageRangeCode = fields.field(4);
  if (m.VoltageRangeCode.isEmpty()) m.VoltageRangeCode = QStringLiteral("0");
  // Units follow the first character of the current range code and the whole voltage range code. A
  // unit group that unitCaptions leaves empty keeps the captions it would have set unchanged.
  const UnitCaptions units = unitCaptions(first(m.CurrentRangeCode), m.VoltageRangeCode);
  if (units.loadCurrent) {
    host_.SetCaption(Caption::Label27, *units.loadCurrent);
    host_.SetCaption(Caption::Label79, *units.loadCurrent);
  }
  if (units.harmonicCurrent) host_.SetCaption(Caption::Label94, *units.harmonicCurrent);
  if (units.power) {
    host_.SetCaption(Caption::Label81, (*units.power)[0]);
    host_.SetCaption(Caption::Label58, (*units.power)[1]);
    host_.SetCaption(Caption::Label31, (*units.power)[2]);
  }
  if (const auto range = rangeCaption(first(m.CurrentRangeCode))) host_.SetCaption(Caption::Label26, *range);

  m.ReportStatusText.clear();
  StateActions();
  ReadingsAndVerdicts(fields);

  const char code = BlockCode(line);
  // Runs after ReadingsAndVerdicts, so Label57 there was formatted from Extremes as they stood
  // before this reply was tracked.
  m.TrackReadingExtremes();
  // Any other code, including 0 from a short line, shows Parsing Error but leaves everything
  // decoded above in place.
  switch (code) {
    case 'H': host_.DecodeFlickerBlock(line); break;
    case 'L': BlockL(line); break;
    case 'Q': host_.DecodeSupplyCheckBlock(line); break;
    case 'V': BlockV(line); break;
    case 'I': BlockI(line); break;
    default: host_.ShowMessagePanel(QStringLiteral("Parsing Error")); break;
  }
}

void ReplyProcessor::StateActions() {
  const QChar letter = first(model_.AnalyserStatus);
  // State Q is skipped here: TestComplete writes Label59 itself, and only when Manual Switching is
  // off.
  if (const auto caption = stateCaption(letter); caption && letter != u'Q')
    host_.SetCaption(Caption::Label59, *caption);
  switch (letter.unicode()) {
    // With Manual Switching on, state F holds the results and prompts for the unit switch;
    // otherwise it releases them.
    case u'F':
      if (host_.ManualSwitching()) {
        ResultsHeld = true;
        host_.ShowMessagePanel(QStringLiteral("Use Unit Switch"));
      } else {
        ResultsHeld = false;
      }
      break;
    case u'I':
      model_.ReportStatusText = QStringLiteral("Results Invalid. Test Aborted.");
      // An invalid test releases an active Hold and puts the Hold text back on Button13.
      if (HoldActive) {
        HoldActive = false;
        host_.SetCaption(Caption::Button13, QStringLiteral("Hold"));
      }
      ResultsHeld = false;
      host_.HideMessagePanel();
      break;
    case u'O':
      model_.ReportStatusText = QStringLiteral("Overload. Test Stopped");
      ResultsHeld = false;
      break;
    case u'Q': TestComplete(); break;
    case u'T': CountDown(); break;
    case u'A': case u'H': case u'U': case u'W': ResultsHeld = false; break;
    default: break;
  }

  // The state of the letter as the model holds it now: a reply decoded inside a wait above
  // may have replaced it.
  const QChar now = first(model_.AnalyserStatus);
  // The settings panels are enabled for states H, I, O, Q, U and W. The null check keeps an empty
  // status out.
  if (QStringLiteral("HIOQUW").contains(now) && !now.isNull()) host_.EnableSettingsPanels();
  if (now == u'T') {
    host_.SetCountDownVisible(true);
  } else {
    host_.SetCountDownVisible(false);
    host_.SetCaption(Caption::Button5, host_.ManualSwitching()
                                           ? QStringLiteral("Start Step ") + QString::number(host_.ManualStep())
                                           : QStringLiteral("Start Timed Test"));
  }
}

// Runs for state Q. In both modes Abort is disabled afterwards.
void ReplyProcessor::TestComplete() {
  if (host_.ManualSwitching()) {
    host_.HideMessagePanel();
    host_.ManualSwitchingTestComplete();
  } else {
    host_.SetCaption(Caption::Label59, QStringLiteral("Test Complete. Results Held."));
    if (SupplyCheckRequested) {
      // Cleared before the send: a Q reply decoded inside its wait must not ask again.
      SupplyCheckRequested = false;
      sendCommand_(commands::RequestSupplyCheck);
    }
  }
  host_.SetAbortEnabled(false);
}

void ReplyProcessor::CountDown() {
  auto& m = model_;
  // The seconds are the five characters after the state letter, and hex is refused. An unreadable
  // number skips the prompts and the view switch but not the caption below.
  const auto seconds = platform::parseWholeNumber(m.AnalyserStatus.mid(1, 5).trimmed(), /*allowHex=*/false);
  if (seconds) {
    // e.g. -1 becomes 65535, so it stays clear of the two-second switch.
    const int toGo = *seconds & 0xFFFF;  // held as an unsigned 16-bit number
    if (host_.ManualSwitching() && host_.MeasurementStandard() == 1) {
      host_.ManualSwitchingPrompts(toGo);
    } else if (toGo <= 2) {
      if (host_.MeasurementStandard() == 0) host_.SetHarmonicsView(2);
      else if (host_.MeasurementStandard() == 1) host_.SetFlickerView(1);
    }
  }
  // The prompts and the view switch wait, and a reply decoded inside them replaces the state
  // and the range: what follows reads them afresh.
  host_.SetCaption(Caption::Label43, (m.AnalyserStatus.mid(1, 5) + QStringLiteral(" Seconds to Go.")).trimmed());
  ResultsHeld = false;
  // ThcScale keeps its previous value when the range has no scale. MaxThc only grows: e.g. a text
  // of 0.5 scaled by 2 raises it only when it was below 1.0.
  if (const auto scale = thcScale(first(m.CurrentRangeCode))) m.ThcScale = *scale;
  if (const auto thc = platform::tolerantFloat(m.TotalHarmonicCurrentText)) {
    const float scaled = *thc * m.ThcScale;
    if (scaled > m.MaxThc) m.MaxThc = scaled;
  }
  // Under the flicker standard the max-THC report line is left as it is.
  if (host_.MeasurementStandard() != 1) host_.UpdateMaxThcReportLine();
}

void ReplyProcessor::ReadingsAndVerdicts(const ReplyFields& fields) {
  auto& m = model_;
  m.SupplyVoltageRmsText = withoutFirstCharacter(fields.field(5));
  m.SupplyVoltagePeakText = fields.field(6);
  m.SupplyFrequencyText = fields.field(7);
  m.VoltagePeakAngleText = fields.field(8);
  // Only the first character of field 9 is read, as one hex digit whose value goes to
  // supplyVerdict below.
  const std::uint8_t faults = HexDigitValue(first(fields.field(9)));
  m.LoadCurrentRmsText = withoutFirstCharacter(fields.field(10));
  m.LoadCurrentPeakText = fields.field(11);
  const QString fundamental = fields.field(12);
  m.FundamentalCurrentText = fundamental;
  // The fundamental current is also the harmonic table entry [2][1], stored here as text and below
  // as a number (0 when unreadable).
  m.HarmonicTexts[2][1] = fundamental;
  m.TotalHarmonicCurrentText = fields.field(13);

  m.FundamentalCurrent = platform::strictFloat(fundamental);
  if (m.FundamentalCurrent > m.MaxFundamentalCurrent) m.MaxFundamentalCurrent = m.FundamentalCurrent;

  m.LoadPowerText = withoutFirstCharacter(fields.field(14));
  m.ApparentPowerText = trimmedOfControls(fields.field(15));
  m.HarmonicsVerdictCode = fields.field(16);
  m.LimitsClassCode = fields.field(17);

  // Class L shows the overall verdicts A and B as the model holds them, and this function leaves
  // them unchanged. Any other class shows PASS only for verdict code "0".
  if (m.LimitsClassCode.startsWith(QLatin1Char('L')))
    host_.SetCaption(Caption::Label2, QStringLiteral("A= ") + m.OverallVerdictA + QStringLiteral("  ") +
                                          QStringLiteral("B= ") + m.OverallVerdictB);
  else
    host_.SetCaption(Caption::Label2, m.HarmonicsVerdictCode == QLatin1String("0") ? QStringLiteral("PASS")
                                                                                  : QStringLiteral("FAIL"));

  const SupplyVerdict supply = supplyVerdict(faults);
  host_.SetSupplyFaultLines(supply.reasons);
  host_.SetCaption(Caption::Label63, supply.caption);

  const QString f18 = fields.field(18), f19 = fields.field(19);
  // With no limits class code, the Panel9 rows keep whatever an earlier reply wrote.
  if (!m.LimitsClassCode.isEmpty()) {
    // These rows go blank first, so a class L value that then fails to convert leaves no
    // rows of the previous class below the error.
    for (const Caption row : {Caption::secondlabel, Caption::fourthlabel, Caption::secondvalue})
      host_.SetCaption(row, QString());
    const ClassCaptions c = classCaptions(first(m.LimitsClassCode), f18, f19, host_.ClassDBasisAutomatic());
    const std::pair<Caption, const std::optional<QString>&> rows[] = {
        {Caption::Firstlabel, c.Firstlabel}, {Caption::secondlabel, c.secondlabel},
        {Caption::thirdlabel, c.thirdlabel}, {Caption::firstvalue, c.firstvalue},
        {Caption::fourthlabel, c.fourthlabel}, {Caption::secondvalue, c.secondvalue}};
    // A row that classCaptions leaves empty is not written, so the three rows cleared above stay
    // blank and the others keep their earlier text.
    for (const auto& [control, text] : rows)
      if (text) host_.SetCaption(control, *text);
  }

  host_.SetCaption(Caption::Label42, m.SupplyVoltageRmsText);
  host_.SetCaption(Caption::Label83, m.SupplyVoltagePeakText);
  host_.SetCaption(Caption::Label91, m.SupplyFrequencyText);
  host_.SetCaption(Caption::Label5, m.VoltagePeakAngleText);
  host_.SetCaption(Caption::Label17, m.LoadCurrentRmsText);
  host_.SetCaption(Caption::Label93, m.LoadCurrentPeakText);
  m.HarmonicValues[2][1] = platform::tolerantFloat(fundamental).value_or(0.0f);
  host_.SetCaption(Caption::Label85, m.TotalHarmonicCurrentText);
  host_.SetCaption(Caption::Label80, m.LoadPowerText);
  host_.SetCaption(Caption::Label57, platform::formatFixed(m.Extremes.LoadPowerMax, 6, 2));
  host_.SetCaption(Caption::Label96, m.ApparentPowerText);

  // The power factor comes from the load and apparent power texts, then the peak-over-RMS ratios
  // from the supply voltage and load current texts, all as RatioOfTexts computes them.
  m.PowerFactor = RatioOfTexts(m.LoadPowerText, m.ApparentPowerText);
  host_.SetCaption(Caption::Label97, platform::formatFixed(m.PowerFactor, 6, 3));
  host_.SetCaption(Caption::Label3,
                   platform::formatFixed(RatioOfTexts(m.SupplyVoltagePeakText, m.SupplyVoltageRmsText), 6, 3));
  host_.SetCaption(Caption::Label78,
                   platform::formatFixed(RatioOfTexts(m.LoadCurrentPeakText, m.LoadCurrentRmsText), 6, 3));
}

void ReplyProcessor::BlockL(const QByteArray& line) {
  HarmonicsBlock block;
  switch (DecodeHarmonicsBlock(line, block)) {
    // A block that is cut short returns before HarmonicsBlockDone, so the report rows and the
    // display keep the earlier table. A block that is too short skips storing but still runs
    // HarmonicsBlockDone.
    case BlockLResult::CutShort:
      return;  // the table stays whole as it was, and the reply goes no further
    case BlockLResult::Decoded:
      StoreHarmonicsBlock(block, model_);
      // This runs only after the block was stored.
      if (line[2] == '2') host_.ClassCPhaseData(line);
      break;
    case BlockLResult::TooShort:
      break;
  }
  host_.HarmonicsBlockDone();
}

void ReplyProcessor::BlockV(const QByteArray& line) {
  // A pending graph clear happens even when the line is too short to hold samples, and then no
  // redraw follows.
  if (host_.GraphClearPending()) host_.ClearGraphBitmap();
  if (line.size() < kWaveBlockEnd) return;
  for (int i = 0; i <= 300; ++i) model_.VoltageWaveform[std::size_t(i)] = std::uint8_t(line[kWaveFirstColumn - 1 + i]);
  host_.DrawWaveformGraph();
}

void ReplyProcessor::BlockI(const QByteArray& line) {
  if (line.size() < kWaveBlockEnd) return;
  // Same layout as BlockV: 301 bytes from index 108, stored without drawing.
  for (int i = 0; i <= 300; ++i) model_.CurrentWaveform[std::size_t(i)] = std::uint8_t(line[kWaveFirstColumn - 1 + i]);
}

}  // namespace analyser
