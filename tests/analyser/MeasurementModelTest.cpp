/*
 * Checks the measurement model in three states: as constructed, after ClearAllResults, and while
 * its reading extremes are tracked. The clear test sets one field in each group, then shows which
 * groups are wiped: harmonics, marks, both waveforms and flicker. It also shows which are kept:
 * supply-check fields, class C angle limit and status texts. The extremes test depends on call
 * order. Before any reset, tracking compares against zeros. After ResetReadingExtremes, each
 * minimum starts at 1000000 and each maximum at 0, and only reading texts that convert to a number
 * move them.
 */
#include "analyser/MeasurementModel.h"

#include <gtest/gtest.h>

using analyser::MeasurementModel;

TEST(MeasurementModel, StartsAsTheProgramStarts) {
  MeasurementModel m;
  EXPECT_EQ(m.AnalyserStatus, QString("W"));
  EXPECT_EQ(m.CurrentRangeCode, QString("0"));
  EXPECT_EQ(m.VoltageRangeCode, QString("0"));
  EXPECT_TRUE(m.SupplyVoltageRmsText.isEmpty());
  EXPECT_EQ(m.Extremes.LoadPowerMin, 0.0f) << "all extremes are 0 until the first reset";
  EXPECT_EQ(m.MaxThc, 0.0f);
  // The probes at [1][1] and [4][44] check that the fill reaches both the first cell and a far
  // cell of the table.
  m.fillHarmonicTextsWithZero();
  EXPECT_EQ(m.HarmonicTexts[1][1], QString("0.0"));
  EXPECT_EQ(m.HarmonicTexts[4][44], QString("0.0"));
}

TEST(MeasurementModel, ClearAllResultsClearsItsShareOnly) {
  MeasurementModel m;
  m.fillHarmonicTextsWithZero();
  m.HarmonicValues[2][5] = 1.5f;
  m.HarmonicMarks[5] = '1';
  m.VoltageWaveform[300] = 200;
  m.CurrentWaveform[500] = 9;
  m.FlickerFields[25] = "1.2";
  m.SupplyCheckFields[3] = "230";
  m.StartAngleLimitText = "45";
  m.LoadPowerText = "905.0";
  m.ClearAllResults();
  EXPECT_TRUE(m.HarmonicTexts[1][1].isEmpty());
  EXPECT_EQ(m.HarmonicValues[2][5], 0.0f);
  // Marks are checked for orders 1 to kOrders inclusive, the 1-based harmonic orders the model
  // uses.
  for (int n = 1; n <= MeasurementModel::kOrders; ++n) EXPECT_EQ(m.HarmonicMarks[n], '-');
  EXPECT_EQ(m.VoltageWaveform[300], 0);
  EXPECT_EQ(m.CurrentWaveform[500], 0);
  EXPECT_TRUE(m.FlickerFields[25].isEmpty());
  EXPECT_EQ(m.SupplyCheckFields[3], QString("230")) << "supply-check fields stay";
  EXPECT_EQ(m.StartAngleLimitText, QString("45")) << "class C phase data stays";
  EXPECT_EQ(m.LoadPowerText, QString("905.0")) << "status texts stay";
}

TEST(MeasurementModel, ExtremesFollowTheConvertibleReadings) {
  MeasurementModel m;
  m.LoadPowerText = "-3";
  m.TrackReadingExtremes();
  // Against the initial zeros, -3 is below the minimum 0, so it lowers the minimum, but it is not
  // above the maximum 0, which stays put.
  EXPECT_EQ(m.Extremes.LoadPowerMin, -3.0f) << "before a reset only a negative reading lowers a minimum";
  EXPECT_EQ(m.Extremes.LoadPowerMax, 0.0f);

  m.ResetReadingExtremes();
  EXPECT_EQ(m.Extremes.SupplyFrequencyMin, 1000000.0f);
  EXPECT_EQ(m.Extremes.SupplyFrequencyMax, 0.0f);
  struct Frame {
    const char* volts;
    const char* power;
  };
  // Voltages 230.0, 231.5, 229.0 give max 231.5 and min 229.0, and the empty text is skipped.
  // Powers 1.25, 0.5 and 2 give max 2 and min 0.5, and "x" is skipped.
  const Frame frames[] = {{"230.0", "1.25"}, {"231.5", "x"}, {"229.0", "0.5"}, {"", "2"}};
  for (const auto& f : frames) {
    m.SupplyVoltageRmsText = f.volts;
    m.LoadPowerText = f.power;
    m.TrackReadingExtremes();
  }
  EXPECT_EQ(m.Extremes.SupplyVoltageRmsMax, 231.5f);
  EXPECT_EQ(m.Extremes.SupplyVoltageRmsMin, 229.0f);
  EXPECT_EQ(m.Extremes.LoadPowerMax, 2.0f);
  EXPECT_EQ(m.Extremes.LoadPowerMin, 0.5f);
  EXPECT_EQ(m.Extremes.LoadCurrentRmsMin, 1000000.0f) << "never converted: untouched";
}
