#include "analyser/ReplyProcessor.h"

#include "analyser/ClassCPhaseBlock.h"
#include "analyser/CurrentRanges.h"
#include "analyser/FlickerBlock.h"
#include "analyser/HarmonicsBlock.h"
#include "analyser/ReplyFields.h"
#include "analyser/StatusCaptions.h"
#include "analyser/SupplyCheckBlock.h"
#include "link/AnalyserCommand.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace analyser {
namespace {

constexpr qsizetype kWaveBlockEnd = 409;  // columns 109..409 hold the samples
constexpr qsizetype kWaveFirstColumn = 109;

// The 301 samples of a waveform block, columns 109 to 409, into entries 0 to 300.
void CopySamples(const QByteArray& line, std::array<std::uint8_t, MeasurementModel::kWaveformSamples>& samples) {
  constexpr std::size_t kSamples = kWaveBlockEnd - kWaveFirstColumn + 1;
  static_assert(kSamples <= MeasurementModel::kWaveformSamples);
  std::memcpy(samples.data(), line.constData() + kWaveFirstColumn - 1, kSamples);
}

QByteArrayView withoutFirstCharacter(QByteArrayView s) { return s.isEmpty() ? s : s.sliced(1); }

QChar first(const QString& s) { return s.isEmpty() ? QChar() : s[0]; }
QChar first(QByteArrayView s) { return s.isEmpty() ? QChar() : QChar::fromLatin1(s[0]); }

// Blanks and control characters off both ends.
QByteArrayView trimmedOfControls(QByteArrayView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && std::uint8_t(s[b]) <= ' ') ++b;
  while (e > b && std::uint8_t(s[e - 1]) <= ' ') --e;
  return s.sliced(b, e - b);
}

// The unit captions of the ranges. Their texts are gone before the readings are decoded, so
// an error thrown there has nothing of this to clean up on its way out.
void ShowUnitCaptions(const UnitCaptions& units, ReadingsView& view) {
  if (units.loadCurrent) {
    view.SetCaption(Caption::LoadCurrentRmsUnit, *units.loadCurrent);
    view.SetCaption(Caption::LoadCurrentPeakUnit, *units.loadCurrent);
  }
  if (units.harmonicCurrent) view.SetCaption(Caption::TotalHarmonicCurrentUnit, *units.harmonicCurrent);
  if (units.power) {
    view.SetCaption(Caption::LoadPowerUnit, (*units.power)[0]);
    view.SetCaption(Caption::MaxLoadPowerUnit, (*units.power)[1]);
    view.SetCaption(Caption::ApparentPowerUnit, (*units.power)[2]);
  }
}

// A field into a model text, or the default when the field is empty.
void AssignOr(QString& to, QByteArrayView field, QLatin1StringView otherwise) {
  if (field.isEmpty()) to = otherwise;
  else AssignLatin1(to, field);
}

}  // namespace

char BlockCode(const QByteArray& line) {
  if (line.size() < 108) return 0;
  const char c = line[107];
  return c == ' ' ? line[106] : c;
}

ReplyProcessor::ReplyProcessor(MeasurementModel& model, ReplyHosts hosts,
                               std::function<void(const QByteArray&)> sendCommand)
    : model_(model), hosts_(hosts), sendCommand_(std::move(sendCommand)) {}

void ReplyProcessor::ProcessAnalyserReply(const QByteArray& ReplyLine) {
  const ReplyFields fields(ReplyLine);
  if (ReplyLine.size() >= 2 && ReplyLine[1] == 'r') FirmwareReply(fields);
  else StatusReply(ReplyLine, fields);
}

void ReplyProcessor::FirmwareReply(const ReplyFields& fields) {
  model_.FirmwareVersionText = fields.field(2);
  model_.FirmwareVersion = platform::strictFloat(model_.FirmwareVersionText);
  // Shown before the check: behind a refusal the window names the firmware refused, not that
  // of an analyser answering before it.
  hosts_.readings.SetCaption(Caption::FirmwareVersion, model_.FirmwareVersionText);
  if (double(model_.FirmwareVersion) < kMinimumFirmware) {
    const QString refusal = QStringLiteral("Fimware version 3.00 or later is required for this version of Velmora");
    if (hosts_.application.ShowFirmwareTooOld(refusal)) hosts_.application.TerminateApplication();
  }
}

void ReplyProcessor::StatusReply(const QByteArray& line, const ReplyFields& fields) {
  auto& m = model_;
  ReadingsView& view = hosts_.readings;
  // Fields 2 to 4 with their defaults, then the units and the range caption.
  AssignOr(m.AnalyserStatus, fields.raw(2), QLatin1StringView("W"));
  AssignOr(m.CurrentRangeCode, fields.raw(3), QLatin1StringView("0"));
  AssignOr(m.VoltageRangeCode, fields.raw(4), QLatin1StringView("0"));
  ShowUnitCaptions(unitCaptions(first(m.CurrentRangeCode), m.VoltageRangeCode), view);
  if (const auto range = rangeCaption(first(m.CurrentRangeCode))) view.SetCaption(Caption::CurrentRange, *range);

  m.ReportStatusText.clear();
  StateActions();
  ReadingsAndVerdicts(fields);

  const char code = BlockCode(line);
  m.TrackReadingExtremes();
  switch (code) {
    case 'H': BlockH(line); break;
    case 'L': BlockL(line); break;
    case 'Q': BlockQ(line); break;
    case 'V': BlockV(line); break;
    case 'I': BlockI(line); break;
    default: hosts_.banner.ShowMessagePanel(QStringLiteral("Parsing Error")); break;
  }
}

void ReplyProcessor::StateActions() {
  ReadingsView& view = hosts_.readings;
  const QChar letter = first(model_.AnalyserStatus);
  if (const auto caption = stateCaption(letter); caption && letter != u'Q')
    view.SetCaption(Caption::TestStatus, *caption);
  switch (letter.unicode()) {
    case u'F':
      if (hosts_.settings.ManualSwitching()) {
        Progress.ResultsHeld = true;
        hosts_.banner.ShowMessagePanel(QStringLiteral("Use Unit Switch"));
      } else {
        Progress.ResultsHeld = false;
      }
      break;
    case u'I':
      model_.ReportStatusText = QStringLiteral("Results Invalid. Test Aborted.");
      if (Progress.HoldActive) {
        Progress.HoldActive = false;
        view.SetCaption(Caption::HoldRelease, QStringLiteral("Hold"));
      }
      Progress.ResultsHeld = false;
      hosts_.banner.HideMessagePanel();
      break;
    case u'O':
      model_.ReportStatusText = QStringLiteral("Overload. Test Stopped");
      Progress.ResultsHeld = false;
      break;
    case u'Q': TestComplete(); break;
    case u'T': CountDown(); break;
    case u'A':
    case u'H':
    case u'U':
    case u'W': Progress.ResultsHeld = false; break;
    default: break;
  }

  // The state of the letter as the model holds it now: a reply decoded inside a wait above
  // may have replaced it.
  const QChar now = first(model_.AnalyserStatus);
  if (QStringLiteral("HIOQUW").contains(now) && !now.isNull()) view.EnableSettingsPanels();
  if (now == u'T') {
    view.SetCountDownVisible(true);
  } else {
    view.SetCountDownVisible(false);
    const QString start = hosts_.settings.ManualSwitching()
                              ? QStringLiteral("Start Step ") + QString::number(hosts_.manualSwitching.ManualStep())
                              : QStringLiteral("Start Timed Test");
    view.SetCaption(Caption::StartTimedTest, start);
  }
}

void ReplyProcessor::TestComplete() {
  const QString complete = *stateCaption(u'Q');
  if (hosts_.settings.ManualSwitching()) {
    hosts_.banner.HideMessagePanel();
    if (Progress.ResultsHeld) {
      // A held result already recorded, or one that is not a step's (load power off, a new run).
      const int recorded = hosts_.manualSwitching.RecordedEvents();
      hosts_.readings.SetCaption(Caption::TestStatus, recorded > 0
                                                          ? QStringLiteral("Step ") + QString::number(recorded) +
                                                                QStringLiteral(" Complete. Results Held.")
                                                          : complete);
    } else {
      hosts_.readings.SetCaption(Caption::TestStatus, complete);
      // Set before the step is stored: the step's own waits decode further Q replies.
      Progress.ResultsHeld = true;
      hosts_.manualSwitching.ManualSwitchingTestComplete();
    }
  } else {
    hosts_.readings.SetCaption(Caption::TestStatus, complete);
    if (Progress.SupplyCheckRequested) {
      // Cleared before the send: a Q reply decoded inside its wait must not ask again.
      Progress.SupplyCheckRequested = false;
      sendCommand_(commands::RequestSupplyCheck);
    }
  }
  hosts_.readings.SetAbortEnabled(false);
}

void ReplyProcessor::CountDown() {
  auto& m = model_;
  const TestSettings& settings = hosts_.settings;
  const auto seconds = platform::parseWholeNumber(m.AnalyserStatus.mid(1, 5).trimmed(), /*allowHex=*/false);
  if (seconds) {
    const int toGo = *seconds & 0xFFFF;  // held as an unsigned 16-bit number
    if (settings.ManualSwitching() && settings.MeasurementStandard() == Standard::Flicker) {
      hosts_.manualSwitching.ManualSwitchingPrompts(toGo);
    } else if (toGo <= 2) {
      if (settings.MeasurementStandard() == Standard::Harmonics) hosts_.display.SetHarmonicsView(HarmonicsView::Table);
      else if (settings.MeasurementStandard() == Standard::Flicker)
        hosts_.display.SetFlickerView(FlickerView::VoltageFluctuations);
    }
  }
  // The prompts and the view switch wait, and a reply decoded inside them replaces the state
  // and the range: what follows reads them afresh.
  hosts_.readings.SetCaption(Caption::CountDown,
                             (m.AnalyserStatus.mid(1, 5) + QStringLiteral(" Seconds to Go.")).trimmed());
  Progress.ResultsHeld = false;
  if (const auto scale = thcScale(first(m.CurrentRangeCode))) m.ThcScale = *scale;
  if (const auto thc = platform::tolerantFloat(m.TotalHarmonicCurrentText)) {
    const float scaled = *thc * m.ThcScale;
    if (scaled > m.MaxThc) m.MaxThc = scaled;
  }
  if (settings.MeasurementStandard() != Standard::Flicker) hosts_.report.UpdateMaxThcReportLine();
}

void ReplyProcessor::ReadingsAndVerdicts(const ReplyFields& fields) {
  auto& m = model_;
  ReadingsView& view = hosts_.readings;
  AssignLatin1(m.SupplyVoltageRmsText, withoutFirstCharacter(fields.raw(5)));
  AssignLatin1(m.SupplyVoltagePeakText, fields.raw(6));
  AssignLatin1(m.SupplyFrequencyText, fields.raw(7));
  AssignLatin1(m.VoltagePeakAngleText, fields.raw(8));
  const std::uint8_t faults = HexDigitValue(first(fields.raw(9)));
  AssignLatin1(m.LoadCurrentRmsText, withoutFirstCharacter(fields.raw(10)));
  AssignLatin1(m.LoadCurrentPeakText, fields.raw(11));
  const QByteArrayView fundamental = fields.raw(12);
  AssignLatin1(m.FundamentalCurrentText, fundamental);
  AssignLatin1(m.HarmonicTexts[2][1], fundamental);
  AssignLatin1(m.TotalHarmonicCurrentText, fields.raw(13));

  const std::optional<float> fundamentalValue = platform::tolerantFloatLatin1(fundamental);
  m.FundamentalCurrent = fundamentalValue ? *fundamentalValue : platform::strictFloat(m.FundamentalCurrentText);
  if (m.FundamentalCurrent > m.MaxFundamentalCurrent) m.MaxFundamentalCurrent = m.FundamentalCurrent;

  AssignLatin1(m.LoadPowerText, withoutFirstCharacter(fields.raw(14)));
  AssignLatin1(m.ApparentPowerText, trimmedOfControls(fields.raw(15)));
  AssignLatin1(m.HarmonicsVerdictCode, fields.raw(16));
  AssignLatin1(m.LimitsClassCode, fields.raw(17));

  if (m.LimitsClassCode.startsWith(QLatin1Char('L')))
    view.SetCaption(Caption::HarmonicsVerdict, QStringLiteral("A= ") + m.OverallVerdictA + QStringLiteral("  ") +
                                                   QStringLiteral("B= ") + m.OverallVerdictB);
  else
    view.SetCaption(Caption::HarmonicsVerdict,
                    m.HarmonicsVerdictCode == QLatin1String("0") ? QStringLiteral("PASS") : QStringLiteral("FAIL"));

  const SupplyVerdict supply = supplyVerdict(faults);
  view.SetSupplyFaultLines(supply.reasons);
  view.SetCaption(Caption::SupplyVerdict, supply.caption);

  if (!m.LimitsClassCode.isEmpty()) {
    const QString f18 = fields.field(18), f19 = fields.field(19);
    // These rows go blank first, so a class L value that then fails to convert leaves no
    // rows of the previous class below the error.
    for (const Caption row : {Caption::LimitsClassNote, Caption::LimitsSecondQuantity, Caption::LimitsSecondValue})
      view.SetCaption(row, QString());
    const ClassCaptions c = classCaptions(first(m.LimitsClassCode), f18, f19, hosts_.settings.ClassDBasisAutomatic());
    const std::pair<Caption, const std::optional<QString>&> rows[] = {
        {Caption::LimitsClass, c.Firstlabel},           {Caption::LimitsClassNote, c.secondlabel},
        {Caption::LimitsFirstQuantity, c.thirdlabel},   {Caption::LimitsFirstValue, c.firstvalue},
        {Caption::LimitsSecondQuantity, c.fourthlabel}, {Caption::LimitsSecondValue, c.secondvalue}};
    for (const auto& [control, text] : rows)
      if (text) view.SetCaption(control, *text);
  }

  view.SetCaption(Caption::SupplyVoltageRms, m.SupplyVoltageRmsText);
  view.SetCaption(Caption::SupplyVoltagePeak, m.SupplyVoltagePeakText);
  view.SetCaption(Caption::SupplyFrequency, m.SupplyFrequencyText);
  view.SetCaption(Caption::SupplyPeakAngle, m.VoltagePeakAngleText);
  view.SetCaption(Caption::LoadCurrentRms, m.LoadCurrentRmsText);
  view.SetCaption(Caption::LoadCurrentPeak, m.LoadCurrentPeakText);
  m.HarmonicValues[2][1] = fundamentalValue.value_or(0.0f);
  view.SetCaption(Caption::TotalHarmonicCurrent, m.TotalHarmonicCurrentText);
  view.SetCaption(Caption::LoadPower, m.LoadPowerText);
  view.SetCaption(Caption::MaxLoadPower, platform::formatFixed(m.Extremes.LoadPowerMax, 6, 2));
  view.SetCaption(Caption::ApparentPower, m.ApparentPowerText);

  m.PowerFactor = RatioOfTexts(m.LoadPowerText, m.ApparentPowerText);
  view.SetCaption(Caption::PowerFactor, platform::formatFixed(m.PowerFactor, 6, 3));
  view.SetCaption(Caption::SupplyCrestFactor,
                  platform::formatFixed(RatioOfTexts(m.SupplyVoltagePeakText, m.SupplyVoltageRmsText), 6, 3));
  view.SetCaption(Caption::LoadCrestFactor,
                  platform::formatFixed(RatioOfTexts(m.LoadCurrentPeakText, m.LoadCurrentRmsText), 6, 3));
}

void ReplyProcessor::BlockL(const QByteArray& line) {
  switch (DecodeHarmonicsTokens(line, harmonicsTokens_)) {
    case BlockLResult::CutShort: return;  // the table stays whole as it was, and the reply goes no further
    case BlockLResult::Decoded:
      StoreHarmonicsTokens(harmonicsTokens_, model_);
      if (line[2] == '2') {
        StoreClassCPhaseBlock(DecodeClassCPhaseBlock(line), model_);
        hosts_.classC.ClassCPhaseDataStored();
      } else {
        hosts_.classC.ClassCWithoutPhaseData();
      }
      break;
    case BlockLResult::TooShort: break;
  }
  hosts_.report.HarmonicsBlockDone();
}

void ReplyProcessor::BlockQ(const QByteArray& line) {
  const std::optional<SupplyCheckBlock> block = DecodeSupplyCheckBlock(line);
  if (block) StoreSupplyCheckBlock(*block, model_);
  // "R:V;" replaced the data stream: it is asked for again even when the block was cut short,
  // or the analyser would send no further data.
  switch (hosts_.settings.MeasurementStandard()) {
    case Standard::Harmonics: sendCommand_(commands::RequestHarmonics); break;
    case Standard::Flicker: sendCommand_(commands::RequestFlicker); break;
    case Standard::None: break;
  }
  if (!block) throw std::runtime_error("Supply check block incomplete: its items ran out before the last group.");
  hosts_.report.SupplyCheckStored();
}

void ReplyProcessor::BlockH(const QByteArray& line) {
  if (hosts_.display.GraphClearPending()) hosts_.display.ClearGraphBitmap();
  // Decoded after the clearing's wait: a reply decoded inside it is overwritten by this one.
  StoreFlickerBlock(DecodeFlickerBlock(line), model_);
  hosts_.report.FlickerBlockStored();
}

void ReplyProcessor::BlockV(const QByteArray& line) {
  if (hosts_.display.GraphClearPending()) hosts_.display.ClearGraphBitmap();
  if (line.size() < kWaveBlockEnd) return;
  CopySamples(line, model_.VoltageWaveform);
  hosts_.display.DrawWaveformGraph();
}

void ReplyProcessor::BlockI(const QByteArray& line) {
  if (line.size() < kWaveBlockEnd) return;
  CopySamples(line, model_.CurrentWaveform);
}

}  // namespace analyser
