/*
 * Resets and updates the model's stored results: harmonic texts start at "0.0", clearing empties
 * the result tables, marks, waveforms and flicker fields or the class C data, and the reading
 * extremes are reset to starting bounds and then widened by each frame's readings.
 */
#include "analyser/MeasurementModel.h"

#include "platform/Numbers.h"

namespace analyser {

// Loops start at 1, so index 0 of each dimension keeps its default empty text.
void MeasurementModel::fillHarmonicTextsWithZero() {
  for (int g = 1; g <= kGroups; ++g)
    for (int n = 1; n <= kOrders; ++n) HarmonicTexts[g][n] = QStringLiteral("0.0");
}

void MeasurementModel::ClearAllResults() {
  // Unlike the start-up fill, every entry, index 0 included, becomes an empty text, not "0.0".
  for (auto& group : HarmonicTexts) group.fill(QString());
  for (auto& group : HarmonicValues) group.fill(0.0f);
  HarmonicMarks.fill('-');
  VoltageWaveform.fill(0);
  CurrentWaveform.fill(0);
  FlickerFields.fill(QString());
}

void MeasurementModel::clearClassCResults() {
  for (QString* text : {&StartAngleLimitText, &StartAngleFilteredText, &StartAngleAverageText, &StartAngleWorstText,
                        &StopAngleLimitText, &StopAngleFilteredText, &StopAngleAverageText, &StopAngleWorstText,
                        &PeakAngleLimitText, &PeakAngleFilteredText, &PeakAngleAverageText, &PeakAngleWorstText})
    text->clear();
  StartAngleOk = PeakAngleOk = StopAngleOk = false;
  PhaseVerdictsReceived = false;
  OverallVerdictA.clear();
  OverallVerdictB.clear();
  // A default-constructed store replaces the class C tables whole.
  ClassC = ClassCStore();
}

void MeasurementModel::ResetReadingExtremes() {
  auto& e = Extremes;
  e.SupplyVoltageRmsMax = e.SupplyVoltagePeakMax = e.SupplyFrequencyMax = 0;
  e.LoadCurrentRmsMax = e.LoadCurrentPeakMax = e.LoadPowerMax = 0;
  // Minimums start high and maximums at 0, so the first reading that converts, say 230.1, becomes
  // both.
  e.SupplyVoltageRmsMin = e.SupplyVoltagePeakMin = e.SupplyFrequencyMin = 1000000;
  e.LoadCurrentRmsMin = e.LoadCurrentPeakMin = e.LoadPowerMin = 1000000;
}

void MeasurementModel::TrackReadingExtremes() {
  auto& e = Extremes;
  const struct {
    const QString& text;
    float& max;
    float& min;
  } readings[] = {
      {SupplyVoltageRmsText, e.SupplyVoltageRmsMax, e.SupplyVoltageRmsMin},
      {SupplyVoltagePeakText, e.SupplyVoltagePeakMax, e.SupplyVoltagePeakMin},
      {SupplyFrequencyText, e.SupplyFrequencyMax, e.SupplyFrequencyMin},
      {LoadCurrentRmsText, e.LoadCurrentRmsMax, e.LoadCurrentRmsMin},
      {LoadCurrentPeakText, e.LoadCurrentPeakMax, e.LoadCurrentPeakMin},
      {LoadPowerText, e.LoadPowerMax, e.LoadPowerMin},
  };
  for (const auto& r : readings) {
    const auto value = platform::tolerantFloat(r.text);
    // A text that yields no number leaves both extremes as they were.
    if (!value) continue;
    if (*value > r.max) r.max = *value;
    if (*value < r.min) r.min = *value;
  }
}

}  // namespace analyser
