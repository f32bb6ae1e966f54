/*
 * Checks which readings requests go out for each standard and each display option. The readings
 * request reads the standard list and the two radio groups of the sender rig. The sent() call runs
 * pending work and returns what reached the fake port.
 */
#include "testctl/SenderRig.h"

#include "controls/ChosenSettings.h"

#include <gtest/gtest.h>

using analyser::FlickerView;
using analyser::HarmonicsView;

namespace {

struct ReadingsTest : ::testing::Test, testctl_testing::SenderRig {};

}  // namespace

TEST_F(ReadingsTest, TheStandardsBlockAndTheWaveformsWhileTheyShow) {
  // Each standard follows its own display option only.
  struct Case {
    int standard;
    HarmonicsView harmonicsView;
    FlickerView flickerView;
    const char* sent;
  };
  // Standard 0 follows only the harmonics view, and standard 1 follows only the flicker view.
  // Harmonics' Waveform gives "R:H;R:W;" and flicker's Wave Form gives "R:F;R:W;". Any other view
  // drops the "R:W;". With index -1, no standard is chosen and nothing is requested.
  const Case cases[] = {
      {0, HarmonicsView::Waveform, FlickerView::VoltageFluctuations, "R:H;R:W;"},
      {0, HarmonicsView::Table, FlickerView::WaveForm, "R:H;"},
      {0, HarmonicsView::None, FlickerView::WaveForm, "R:H;"},
      {1, HarmonicsView::Histogram, FlickerView::WaveForm, "R:F;R:W;"},
      {1, HarmonicsView::Waveform, FlickerView::ManualSwitching, "R:F;"},
      {-1, HarmonicsView::Waveform, FlickerView::WaveForm, ""},
  };
  for (const auto& c : cases) {
    ComboBox1->setCurrentIndex(c.standard);
    controls::chooseHarmonicsView(RadioGroup1, c.harmonicsView);
    controls::chooseFlickerView(RadioGroup2, c.flickerView);
    // All three controls are set before the request, so the request reads one consistent state.
    readings.RequestReadings();
    EXPECT_EQ(sent(), QByteArray(c.sent))
        << c.standard << "/" << analyser::indexOf(c.harmonicsView) << "/" << analyser::indexOf(c.flickerView);
  }
}
