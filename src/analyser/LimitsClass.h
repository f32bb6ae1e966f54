#pragma once
// The class of limits (ComboBox3) and, under class C, its variant (ComboBox8), as the index of
// the item chosen selects them. With no item chosen a list is at None.

#include "analyser/DisplayOptions.h"

namespace analyser {

enum class LimitsClass {
  None = -1,
  A = 0,  // "A"
  B = 1,  // "B"
  C = 2,  // "C"
  D = 3,  // "D"
};

enum class ClassCVariant {
  None = -1,
  Table2 = 0,      // "Standard (>25W) to Table 2"
  Table3 = 1,      // "<= 25W  by Harmonics to Table 3"
  ByWaveform = 2,  // "<= 25W by Waveform"
};

constexpr LimitsClass limitsClassOfIndex(int index) {
  return index >= 0 && index <= 3 ? static_cast<LimitsClass>(index) : LimitsClass::None;
}

constexpr ClassCVariant classCVariantOfIndex(int index) {
  return index >= 0 && index <= 2 ? static_cast<ClassCVariant>(index) : ClassCVariant::None;
}

constexpr int indexOf(LimitsClass limitsClass) { return static_cast<int>(limitsClass); }
constexpr int indexOf(ClassCVariant variant) { return static_cast<int>(variant); }

// Class C "<= 25W by Waveform": the analyser sends phase-angle data and the program assesses
// the waveform itself. A variant left chosen under another class does not count.
constexpr bool classCByWaveform(LimitsClass limitsClass, ClassCVariant variant) {
  return limitsClass == LimitsClass::C && variant == ClassCVariant::ByWaveform;
}

// The class C tables take the harmonics table's place (on screen and in the report): the
// harmonics Table view with class C by waveform.
constexpr bool classCTableShown(HarmonicsView view, LimitsClass limitsClass, ClassCVariant variant) {
  return view == HarmonicsView::Table && classCByWaveform(limitsClass, variant);
}

}  // namespace analyser
