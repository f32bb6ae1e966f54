#pragma once
// What the analyser last reported: one instance for the program's life. Readings are kept
// as the texts the analyser sent; a text becomes a number only where a rule needs one.
// Tables keep the program's 1-based indexes (entry [g][n] is group g, order n), so index 0
// of each dimension is unused.

#include "analyser/ClassCStore.h"
#include "analyser/TestProgress.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace analyser {

struct ReadingExtremes {
  float SupplyVoltageRmsMax = 0, SupplyVoltageRmsMin = 0;
  float SupplyVoltagePeakMax = 0, SupplyVoltagePeakMin = 0;
  float SupplyFrequencyMax = 0, SupplyFrequencyMin = 0;
  float LoadCurrentRmsMax = 0, LoadCurrentRmsMin = 0;
  float LoadCurrentPeakMax = 0, LoadCurrentPeakMin = 0;
  float LoadPowerMax = 0, LoadPowerMin = 0;
};

struct MeasurementModel {
  static constexpr int kGroups = 4;               // limit, filtered, average, maximum
  static constexpr int kOrders = 44;              // 1 fundamental, 2..40, 41 = "21 - 39"
  static constexpr int kFlickerFields = 81;       // [0..80]
  static constexpr int kSupplyCheckFields = 101;  // [0..100]
  static constexpr int kWaveformSamples = 501;    // [0..500], 0..300 used

  // How far the test in hand has come, as the reply decoding and test control share it.
  TestProgress Progress;

  // Status texts of the latest status frame.
  QString AnalyserStatus = QStringLiteral("W");
  QString CurrentRangeCode = QStringLiteral("0");
  QString VoltageRangeCode = QStringLiteral("0");
  // The current range as a number (0..15): the range of the last step of range control, or
  // the reported range at the last histogram drawn in automatic scale. Its units follow it.
  std::uint8_t RangeIndex = 0;
  QString SupplyVoltageRmsText;
  QString SupplyVoltagePeakText;
  QString SupplyFrequencyText;
  QString VoltagePeakAngleText;
  QString LoadCurrentRmsText;
  QString LoadCurrentPeakText;
  QString FundamentalCurrentText;
  QString TotalHarmonicCurrentText;
  QString LoadPowerText;
  QString ApparentPowerText;
  QString HarmonicsVerdictCode;
  QString LimitsClassCode;

  QString FirmwareVersionText;
  float FirmwareVersion = 0;
  QString ReportStatusText;

  float FundamentalCurrent = 0;
  float MaxFundamentalCurrent = 0;
  float PowerFactor = 0;
  float MaxThc = 0;
  float ThcScale = 0;

  ReadingExtremes Extremes;

  std::array<std::array<float, kOrders + 1>, kGroups + 1> HarmonicValues{};
  std::array<std::array<QString, kOrders + 1>, kGroups + 1> HarmonicTexts{};
  std::array<char, kOrders + 1> HarmonicMarks{};

  std::array<QString, kFlickerFields> FlickerFields{};
  std::array<QString, kSupplyCheckFields> SupplyCheckFields{};

  std::array<std::uint8_t, kWaveformSamples> VoltageWaveform{};
  std::array<std::uint8_t, kWaveformSamples> CurrentWaveform{};

  // Class C phase-angle data.
  QString StartAngleLimitText, StartAngleFilteredText, StartAngleAverageText, StartAngleWorstText;
  QString StopAngleLimitText, StopAngleFilteredText, StopAngleAverageText, StopAngleWorstText;
  QString PeakAngleLimitText, PeakAngleFilteredText, PeakAngleAverageText, PeakAngleWorstText;
  bool StartAngleOk = false, PeakAngleOk = false, StopAngleOk = false;
  // The verdict group has arrived since the test started: until then the flags say nothing.
  bool PhaseVerdictsReceived = false;
  // The two overall verdicts of the class C assessment by waveform.
  QString OverallVerdictA, OverallVerdictB;
  ClassCStore ClassC;

  // When the main window is created every harmonic text reads "0.0".
  void fillHarmonicTextsWithZero();
  // The model's share of clearing all results: harmonic table and marks, waveforms,
  // flicker fields.
  void ClearAllResults();
  // A test starts: the phase-angle data, the class C tables and their verdicts of the last
  // test go, so neither the panel nor the report carries them into this one.
  void clearClassCResults();
  void ResetReadingExtremes();
  // Moves the extremes by the six reading texts of the latest frame.
  void TrackReadingExtremes();
};

}  // namespace analyser
