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
void copySamples(const QByteArray& line, std::array<std::uint8_t, MeasurementModel::kWaveformSamples>& samples) {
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
void showUnitCaptions(const UnitCaptions& units, ReadingsView& view) {
  if (units.loadCurrent) {
    view.setCaption(Caption::LoadCurrentRmsUnit, *units.loadCurrent);
    view.setCaption(Caption::LoadCurrentPeakUnit, *units.loadCurrent);
  }
  if (units.harmonicCurrent) view.setCaption(Caption::TotalHarmonicCurrentUnit, *units.harmonicCurrent);
  if (units.power) {
    view.setCaption(Caption::LoadPowerUnit, (*units.power)[0]);
    view.setCaption(Caption::MaxLoadPowerUnit, (*units.power)[1]);
    view.setCaption(Caption::ApparentPowerUnit, (*units.power)[2]);
  }
}

// A field into a model text, or the default when the field is empty.
void assignOr(QString& to, QByteArrayView field, QLatin1StringView otherwise) {
  if (field.isEmpty()) to = otherwise;
  else assignLatin1(to, field);
}

}  // namespace

char blockCode(const QByteArray& line) {
  if (line.size() < 108) return 0;
  const char c = line[107];
  return c == ' ' ? line[106] : c;
}

ReplyProcessor::ReplyProcessor(MeasurementModel& model, ReplyHosts hosts, seriallink::CommandSender& commands)
    : model_(model), hosts_(hosts), commands_(commands) {}

void ReplyProcessor::ProcessAnalyserReply(const QByteArray& ReplyLine) {
  const ReplyFields fields(ReplyLine);
  if (ReplyLine.size() >= 2 && ReplyLine[1] == 'r') FirmwareReply(fields);
  else statusReply(ReplyLine, fields);
}

void ReplyProcessor::FirmwareReply(const ReplyFields& fields) {
  model_.FirmwareVersionText = fields.field(2);
  model_.FirmwareVersion = platform::strictFloat(model_.FirmwareVersionText);
  // Shown before the check: behind a refusal the window names the firmware refused, not that
  // of an analyser answering before it.
  hosts_.readings.setCaption(Caption::FirmwareVersion, model_.FirmwareVersionText);
  if (double(model_.FirmwareVersion) < kMinimumFirmware) {
    const QString refusal = QStringLiteral("Fimware version 3.00 or later is required for this version of Velmora");
    if (hosts_.application.showFirmwareTooOld(refusal)) hosts_.application.terminateApplication();
  }
}

void ReplyProcessor::statusReply(const QByteArray& line, const ReplyFields& fields) {
  auto& m = model_;
  ReadingsView& view = hosts_.readings;
  // Fields 2 to 4 with their defaults, then the units and the range caption.
  assignOr(m.AnalyserStatus, fields.raw(2), QLatin1StringView("W"));
  assignOr(m.CurrentRangeCode, fields.raw(3), QLatin1StringView("0"));
  assignOr(m.VoltageRangeCode, fields.raw(4), QLatin1StringView("0"));
  showUnitCaptions(unitCaptions(first(m.CurrentRangeCode), m.VoltageRangeCode), view);
  if (const auto range = rangeCaption(first(m.CurrentRangeCode))) view.setCaption(Caption::CurrentRange, *range);

  m.ReportStatusText.clear();
  stateActions();
  readingsAndVerdicts(fields);

  const char code = blockCode(line);
  m.TrackReadingExtremes();
  switch (code) {
    case 'H': blockH(line); break;
    case 'L': blockL(line); break;
    case 'Q': blockQ(line); break;
    case 'V': blockV(line); break;
    case 'I': blockI(line); break;
    default: hosts_.banner.ShowMessagePanel(QStringLiteral("Parsing Error")); break;
  }
}

void ReplyProcessor::stateActions() {
  ReadingsView& view = hosts_.readings;
  const QChar letter = first(model_.AnalyserStatus);
  if (const auto caption = stateCaption(letter); caption && letter != u'Q')
    view.setCaption(Caption::TestStatus, *caption);
  switch (letter.unicode()) {
    case u'F':
      if (hosts_.settings.manualSwitching()) {
        model_.Progress.ResultsHeld = true;
        hosts_.banner.ShowMessagePanel(QStringLiteral("Use Unit Switch"));
      } else {
        model_.Progress.ResultsHeld = false;
      }
      break;
    case u'I':
      model_.ReportStatusText = QStringLiteral("Results Invalid. Test Aborted.");
      if (model_.Progress.HoldActive) {
        model_.Progress.HoldActive = false;
        view.setCaption(Caption::HoldRelease, QStringLiteral("Hold"));
      }
      model_.Progress.ResultsHeld = false;
      hosts_.banner.hideMessagePanel();
      break;
    case u'O':
      model_.ReportStatusText = QStringLiteral("Overload. Test Stopped");
      model_.Progress.ResultsHeld = false;
      break;
    case u'Q': testComplete(); break;
    case u'T': countDown(); break;
    case u'A':
    case u'H':
    case u'U':
    case u'W': model_.Progress.ResultsHeld = false; break;
    default: break;
  }

  // The state of the letter as the model holds it now: a reply decoded inside a wait above
  // may have replaced it.
  const QChar now = first(model_.AnalyserStatus);
  if (QStringLiteral("HIOQUW").contains(now) && !now.isNull()) view.enableSettingsPanels();
  if (now == u'T') {
    view.setCountDownVisible(true);
  } else {
    view.setCountDownVisible(false);
    const QString start = hosts_.settings.manualSwitching()
                              ? QStringLiteral("Start Step ") + QString::number(hosts_.manualSwitching.ManualStep())
                              : QStringLiteral("Start Timed Test");
    view.setCaption(Caption::StartTimedTest, start);
  }
}

void ReplyProcessor::testComplete() {
  const QString complete = *stateCaption(u'Q');
  if (hosts_.settings.manualSwitching()) {
    hosts_.banner.hideMessagePanel();
    if (model_.Progress.ResultsHeld) {
      // A held result already recorded, or one that is not a step's (load power off, a new run).
      const int recorded = hosts_.manualSwitching.recordedEvents();
      hosts_.readings.setCaption(Caption::TestStatus, recorded > 0
                                                          ? QStringLiteral("Step ") + QString::number(recorded) +
                                                                QStringLiteral(" Complete. Results Held.")
                                                          : complete);
    } else {
      hosts_.readings.setCaption(Caption::TestStatus, complete);
      // Set before the step is stored: the step's own waits decode further Q replies.
      model_.Progress.ResultsHeld = true;
      hosts_.manualSwitching.manualSwitchingTestComplete();
    }
  } else {
    hosts_.readings.setCaption(Caption::TestStatus, complete);
    if (model_.Progress.SupplyCheckRequested) {
      // Cleared before the send: a Q reply decoded inside its wait must not ask again.
      model_.Progress.SupplyCheckRequested = false;
      commands_.SendCommand(seriallink::commands::RequestSupplyCheck);
    }
  }
  hosts_.readings.setAbortEnabled(false);
}

void ReplyProcessor::countDown() {
  auto& m = model_;
  const TestSettings& settings = hosts_.settings;
  const auto seconds = platform::parseWholeNumber(m.AnalyserStatus.mid(1, 5).trimmed(), /*allowHex=*/false);
  if (seconds) {
    const int toGo = *seconds & 0xFFFF;  // held as an unsigned 16-bit number
    if (settings.manualSwitching() && settings.measurementStandard() == Standard::Flicker) {
      hosts_.manualSwitching.manualSwitchingPrompts(toGo);
    } else if (toGo <= 2) {
      if (settings.measurementStandard() == Standard::Harmonics) hosts_.display.setHarmonicsView(HarmonicsView::Table);
      else if (settings.measurementStandard() == Standard::Flicker)
        hosts_.display.setFlickerView(FlickerView::VoltageFluctuations);
    }
  }
  // The prompts and the view switch wait, and a reply decoded inside them replaces the state
  // and the range: what follows reads them afresh.
  hosts_.readings.setCaption(Caption::CountDown,
                             (m.AnalyserStatus.mid(1, 5) + QStringLiteral(" Seconds to Go.")).trimmed());
  model_.Progress.ResultsHeld = false;
  if (const auto scale = thcScale(first(m.CurrentRangeCode))) m.ThcScale = *scale;
  if (const auto thc = platform::tolerantFloat(m.TotalHarmonicCurrentText)) {
    const float scaled = *thc * m.ThcScale;
    if (scaled > m.MaxThc) m.MaxThc = scaled;
  }
  if (settings.measurementStandard() != Standard::Flicker) hosts_.report.updateMaxThcReportLine();
}

void ReplyProcessor::readingsAndVerdicts(const ReplyFields& fields) {
  auto& m = model_;
  ReadingsView& view = hosts_.readings;
  assignLatin1(m.SupplyVoltageRmsText, withoutFirstCharacter(fields.raw(5)));
  assignLatin1(m.SupplyVoltagePeakText, fields.raw(6));
  assignLatin1(m.SupplyFrequencyText, fields.raw(7));
  assignLatin1(m.VoltagePeakAngleText, fields.raw(8));
  const std::uint8_t faults = HexDigitValue(first(fields.raw(9)));
  assignLatin1(m.LoadCurrentRmsText, withoutFirstCharacter(fields.raw(10)));
  assignLatin1(m.LoadCurrentPeakText, fields.raw(11));
  const QByteArrayView fundamental = fields.raw(12);
  assignLatin1(m.FundamentalCurrentText, fundamental);
  assignLatin1(m.HarmonicTexts[2][1], fundamental);
  assignLatin1(m.TotalHarmonicCurrentText, fields.raw(13));

  const std::optional<float> fundamentalValue = platform::tolerantFloatLatin1(fundamental);
  m.FundamentalCurrent = fundamentalValue ? *fundamentalValue : platform::strictFloat(m.FundamentalCurrentText);
  if (m.FundamentalCurrent > m.MaxFundamentalCurrent) m.MaxFundamentalCurrent = m.FundamentalCurrent;

  assignLatin1(m.LoadPowerText, withoutFirstCharacter(fields.raw(14)));
  assignLatin1(m.ApparentPowerText, trimmedOfControls(fields.raw(15)));
  assignLatin1(m.HarmonicsVerdictCode, fields.raw(16));
  assignLatin1(m.LimitsClassCode, fields.raw(17));

  if (m.LimitsClassCode.startsWith(QLatin1Char('L')))
    view.setCaption(Caption::HarmonicsVerdict, QStringLiteral("A= ") + m.OverallVerdictA + QStringLiteral("  ") +
                                                   QStringLiteral("B= ") + m.OverallVerdictB);
  else
    view.setCaption(Caption::HarmonicsVerdict,
                    m.HarmonicsVerdictCode == QLatin1String("0") ? QStringLiteral("PASS") : QStringLiteral("FAIL"));

  const SupplyVerdict supply = supplyVerdict(faults);
  view.setSupplyFaultLines(supply.reasons);
  view.setCaption(Caption::SupplyVerdict, supply.caption);

  if (!m.LimitsClassCode.isEmpty()) {
    const QString f18 = fields.field(18), f19 = fields.field(19);
    // These rows go blank first, so a class L value that then fails to convert leaves no
    // rows of the previous class below the error.
    for (const Caption row : {Caption::LimitsClassNote, Caption::LimitsSecondQuantity, Caption::LimitsSecondValue})
      view.setCaption(row, QString());
    const ClassCaptions c = classCaptions(first(m.LimitsClassCode), f18, f19, hosts_.settings.classDBasisAutomatic());
    const std::pair<Caption, const std::optional<QString>&> rows[] = {
        {Caption::LimitsClass, c.Firstlabel},           {Caption::LimitsClassNote, c.secondlabel},
        {Caption::LimitsFirstQuantity, c.thirdlabel},   {Caption::LimitsFirstValue, c.firstvalue},
        {Caption::LimitsSecondQuantity, c.fourthlabel}, {Caption::LimitsSecondValue, c.secondvalue}};
    for (const auto& [control, text] : rows)
      if (text) view.setCaption(control, *text);
  }

  view.setCaption(Caption::SupplyVoltageRms, m.SupplyVoltageRmsText);
  view.setCaption(Caption::SupplyVoltagePeak, m.SupplyVoltagePeakText);
  view.setCaption(Caption::SupplyFrequency, m.SupplyFrequencyText);
  view.setCaption(Caption::SupplyPeakAngle, m.VoltagePeakAngleText);
  view.setCaption(Caption::LoadCurrentRms, m.LoadCurrentRmsText);
  view.setCaption(Caption::LoadCurrentPeak, m.LoadCurrentPeakText);
  m.HarmonicValues[2][1] = fundamentalValue.value_or(0.0f);
  view.setCaption(Caption::TotalHarmonicCurrent, m.TotalHarmonicCurrentText);
  view.setCaption(Caption::LoadPower, m.LoadPowerText);
  view.setCaption(Caption::MaxLoadPower, platform::formatFixed(m.Extremes.LoadPowerMax, 6, 2));
  view.setCaption(Caption::ApparentPower, m.ApparentPowerText);

  m.PowerFactor = RatioOfTexts(m.LoadPowerText, m.ApparentPowerText);
  view.setCaption(Caption::PowerFactor, platform::formatFixed(m.PowerFactor, 6, 3));
  view.setCaption(Caption::SupplyCrestFactor,
                  platform::formatFixed(RatioOfTexts(m.SupplyVoltagePeakText, m.SupplyVoltageRmsText), 6, 3));
  view.setCaption(Caption::LoadCrestFactor,
                  platform::formatFixed(RatioOfTexts(m.LoadCurrentPeakText, m.LoadCurrentRmsText), 6, 3));
}

void ReplyProcessor::blockL(const QByteArray& line) {
  HarmonicsBlockData data = HarmonicsBlockData::TooShort;
  switch (decodeHarmonicsTokens(line, harmonicsTokens_)) {
    case BlockLResult::CutShort: return;  // the table stays whole as it was, and the reply goes no further
    case BlockLResult::Decoded:
      storeHarmonicsTokens(harmonicsTokens_, model_);
      data = HarmonicsBlockData::WithoutPhaseData;
      if (line[2] == '2') {
        storeClassCPhaseBlock(decodeClassCPhaseBlock(line), model_);
        data = HarmonicsBlockData::WithPhaseData;
      }
      break;
    case BlockLResult::TooShort: break;
  }
  hosts_.blocks.harmonicsBlockDone(data);
}

void ReplyProcessor::blockQ(const QByteArray& line) {
  const std::optional<SupplyCheckBlock> block = decodeSupplyCheckBlock(line);
  // "R:V;" replaced the data stream: it is asked for again even when the block was cut short,
  // or the analyser would send no further data.
  switch (hosts_.settings.measurementStandard()) {
    case Standard::Harmonics: commands_.SendCommand(seriallink::commands::RequestHarmonics); break;
    case Standard::Flicker: commands_.SendCommand(seriallink::commands::RequestFlicker); break;
    case Standard::None: break;
  }
  if (!block) throw std::runtime_error("Supply check block incomplete: its items ran out before the last group.");
  // Only a block the report can read is applied: one with a value that is not a number leaves
  // the test's last valid supply check in place.
  const auto before = model_.SupplyCheckFields;
  storeSupplyCheckBlock(*block, model_);
  try {
    hosts_.blocks.supplyCheckStored();
  } catch (...) {
    model_.SupplyCheckFields = before;
    throw;
  }
}

void ReplyProcessor::blockH(const QByteArray& line) {
  if (hosts_.display.GraphClearPending()) hosts_.display.ClearGraphBitmap();
  // Decoded after the clearing's wait: a reply decoded inside it is overwritten by this one.
  storeFlickerBlock(decodeFlickerBlock(line), model_);
  hosts_.blocks.flickerBlockStored();
}

void ReplyProcessor::blockV(const QByteArray& line) {
  if (hosts_.display.GraphClearPending()) hosts_.display.ClearGraphBitmap();
  if (line.size() < kWaveBlockEnd) return;
  copySamples(line, model_.VoltageWaveform);
  hosts_.display.DrawWaveformGraph();
}

void ReplyProcessor::blockI(const QByteArray& line) {
  if (line.size() < kWaveBlockEnd) return;
  copySamples(line, model_.CurrentWaveform);
}

}  // namespace analyser
