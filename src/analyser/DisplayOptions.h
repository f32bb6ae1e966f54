#pragma once
// The two display option groups, as the index of the option chosen selects it. With no
// option chosen a group is at None: every branch on the view then does nothing.

namespace analyser {

// RadioGroup1, "Harmonics Display Options".
enum class HarmonicsView {
  None = -1,
  Waveform = 0,   // "Waveform"
  Histogram = 1,  // "Histogram"
  Table = 2,      // "Table"
};

// RadioGroup2, "Flicker Display Options".
enum class FlickerView {
  None = -1,
  WaveForm = 0,             // "Wave Form"
  VoltageFluctuations = 1,  // "Voltage Fluctuations"
  FlickerTables = 2,        // "Flicker Tables"
  ManualSwitching = 3,      // "Manual Switching"
};

constexpr HarmonicsView harmonicsViewOfIndex(int index) {
  return index >= 0 && index <= 2 ? static_cast<HarmonicsView>(index) : HarmonicsView::None;
}

constexpr FlickerView flickerViewOfIndex(int index) {
  return index >= 0 && index <= 3 ? static_cast<FlickerView>(index) : FlickerView::None;
}

constexpr int indexOf(HarmonicsView view) { return static_cast<int>(view); }
constexpr int indexOf(FlickerView view) { return static_cast<int>(view); }

}  // namespace analyser
