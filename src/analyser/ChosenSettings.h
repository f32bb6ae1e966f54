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

inline Standard ChosenStandard(const QComboBox* ComboBox1) { return StandardOfIndex(ComboBox1->currentIndex()); }

inline HarmonicsView ChosenHarmonicsView(const platform::RadioGroup* RadioGroup1) {
  return HarmonicsViewOfIndex(RadioGroup1->itemIndex());
}

inline FlickerView ChosenFlickerView(const platform::RadioGroup* RadioGroup2) {
  return FlickerViewOfIndex(RadioGroup2->itemIndex());
}

inline LimitsClass ChosenLimitsClass(const QComboBox* ComboBox3) {
  return LimitsClassOfIndex(ComboBox3->currentIndex());
}

inline ClassCVariant ChosenClassCVariant(const QComboBox* ComboBox8) {
  return ClassCVariantOfIndex(ComboBox8->currentIndex());
}

inline bool ClassCByWaveformChosen(const QComboBox* ComboBox3, const QComboBox* ComboBox8) {
  return ClassCByWaveform(ChosenLimitsClass(ComboBox3), ChosenClassCVariant(ComboBox8));
}

// Choosing an option from the program runs its group's handler when the option changes.
inline void ChooseHarmonicsView(platform::RadioGroup* RadioGroup1, HarmonicsView view) {
  RadioGroup1->setItemIndex(IndexOf(view));
}

inline void ChooseFlickerView(platform::RadioGroup* RadioGroup2, FlickerView view) {
  RadioGroup2->setItemIndex(IndexOf(view));
}

// The test settings the reply processor reads, from the controls that hold them.
class ChosenTestSettings final : public TestSettings {
public:
  ChosenTestSettings(const QComboBox* ComboBox1, const QRadioButton* RadioButton2, const QCheckBox* CheckBox2)
      : ComboBox1_(ComboBox1), RadioButton2_(RadioButton2), CheckBox2_(CheckBox2) {}

  Standard MeasurementStandard() const override { return ChosenStandard(ComboBox1_); }
  bool ManualSwitching() const override { return RadioButton2_->isChecked(); }
  bool ClassDBasisAutomatic() const override { return CheckBox2_->isChecked(); }

private:
  const QComboBox* ComboBox1_;        // standard
  const QRadioButton* RadioButton2_;  // test type Manual Switching
  const QCheckBox* CheckBox2_;        // class D basis "Automatic"
};

}  // namespace analyser
