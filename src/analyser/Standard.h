#pragma once
// The measurement standard, as the index of the standard list selects it. With no item
// selected it is neither: every branch on the standard then does nothing.

namespace analyser {

enum class Standard { Harmonics, Flicker, None };

// ComboBox1's index: 0 harmonics (EN 61000-3-2), 1 flicker (EN 61000-3-3), anything else none.
constexpr Standard standardOfIndex(int index) {
  switch (index) {
    case 0: return Standard::Harmonics;
    case 1: return Standard::Flicker;
    default: return Standard::None;
  }
}

}  // namespace analyser
