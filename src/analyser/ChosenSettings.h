#pragma once
// The settings chosen in the window's lists and option groups, read as the program names
// them: each index that carries meaning is read here and nowhere else.

#include "analyser/DisplayOptions.h"
#include "analyser/LimitsClass.h"
#include "analyser/ReplyHosts.h"
#include "analyser/Standard.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace analyser {

inline Standard chosenStandard(const QComboBox* ComboBox1) { return standardOfIndex(ComboBox1->currentIndex()); }

inline HarmonicsView chosenHarmonicsView(const platform::RadioGroup* RadioGroup1) {
  return harmonicsViewOfIndex(RadioGroup1->itemIndex());
}

inline FlickerView chosenFlickerView(const platform::RadioGroup* RadioGroup2) {
  return flickerViewOfIndex(RadioGroup2->itemIndex());
}

inline LimitsClass chosenLimitsClass(const QComboBox* ComboBox3) {
  return limitsClassOfIndex(ComboBox3->currentIndex());
}

inline ClassCVariant chosenClassCVariant(const QComboBox* ComboBox8) {
  return classCVariantOfIndex(ComboBox8->currentIndex());
}

inline bool classCByWaveformChosen(const QComboBox* ComboBox3, const QComboBox* ComboBox8) {
  return classCByWaveform(chosenLimitsClass(ComboBox3), chosenClassCVariant(ComboBox8));
}

// Choosing an option from the program runs its group's handler when the option changes.
inline void chooseHarmonicsView(platform::RadioGroup* RadioGroup1, HarmonicsView view) {
  RadioGroup1->setItemIndex(indexOf(view));
}

inline void chooseFlickerView(platform::RadioGroup* RadioGroup2, FlickerView view) {
  RadioGroup2->setItemIndex(indexOf(view));
}

// The test settings the reply processor reads, from the controls that hold them.
class ChosenTestSettings final : public TestSettings {
public:
  ChosenTestSettings(const QComboBox* ComboBox1, const QRadioButton* RadioButton2, const QCheckBox* CheckBox2)
      : ComboBox1_(ComboBox1), RadioButton2_(RadioButton2), CheckBox2_(CheckBox2) {}

  Standard measurementStandard() const override { return chosenStandard(ComboBox1_); }
  bool manualSwitching() const override { return RadioButton2_->isChecked(); }
  bool classDBasisAutomatic() const override { return CheckBox2_->isChecked(); }

private:
  const QComboBox* ComboBox1_;        // standard
  const QRadioButton* RadioButton2_;  // test type Manual Switching
  const QCheckBox* CheckBox2_;        // class D basis "Automatic"
};

}  // namespace analyser
