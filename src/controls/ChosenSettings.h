#pragma once
// The settings chosen in the window's lists and option groups, read as the program names
// them: each index that carries meaning is read here and nowhere else. The meanings are the
// analyser's plain enums; the controls are read in this layer, above the domain, which knows
// no widgets.

#include "analyser/DisplayOptions.h"
#include "analyser/LimitsClass.h"
#include "analyser/ReplyHosts.h"
#include "analyser/SensingMethod.h"
#include "analyser/Standard.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace controls {

using analyser::ClassCVariant;
using analyser::FlickerView;
using analyser::HarmonicsView;
using analyser::LimitsClass;
using analyser::Standard;

inline Standard chosenStandard(const QComboBox* ComboBox1) {
  return analyser::standardOfIndex(ComboBox1->currentIndex());
}

inline HarmonicsView chosenHarmonicsView(const platform::RadioGroup* RadioGroup1) {
  return analyser::harmonicsViewOfIndex(RadioGroup1->itemIndex());
}

inline FlickerView chosenFlickerView(const platform::RadioGroup* RadioGroup2) {
  return analyser::flickerViewOfIndex(RadioGroup2->itemIndex());
}

inline analyser::SensingMethod chosenSensingMethod(const platform::RadioGroup* RadioGroup11) {
  return analyser::sensingMethodOfIndex(RadioGroup11->itemIndex());
}

inline LimitsClass chosenLimitsClass(const QComboBox* ComboBox3) {
  return analyser::limitsClassOfIndex(ComboBox3->currentIndex());
}

inline ClassCVariant chosenClassCVariant(const QComboBox* ComboBox8) {
  return analyser::classCVariantOfIndex(ComboBox8->currentIndex());
}

inline bool classCByWaveformChosen(const QComboBox* ComboBox3, const QComboBox* ComboBox8) {
  return analyser::classCByWaveform(chosenLimitsClass(ComboBox3), chosenClassCVariant(ComboBox8));
}

// The class C tables in the harmonics table's place: in the view given, or in the one chosen.
inline bool classCTableShown(HarmonicsView view, const QComboBox* ComboBox3, const QComboBox* ComboBox8) {
  return analyser::classCTableShown(view, chosenLimitsClass(ComboBox3), chosenClassCVariant(ComboBox8));
}
inline bool classCTableShown(const platform::RadioGroup* RadioGroup1, const QComboBox* ComboBox3,
                             const QComboBox* ComboBox8) {
  return classCTableShown(chosenHarmonicsView(RadioGroup1), ComboBox3, ComboBox8);
}

// Choosing an option from the program runs its group's handler when the option changes.
inline void chooseHarmonicsView(platform::RadioGroup* RadioGroup1, HarmonicsView view) {
  RadioGroup1->setItemIndex(analyser::indexOf(view));
}

inline void chooseFlickerView(platform::RadioGroup* RadioGroup2, FlickerView view) {
  RadioGroup2->setItemIndex(analyser::indexOf(view));
}

// The test settings the reply processor reads, from the controls that hold them.
class ChosenTestSettings final : public analyser::TestSettings {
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

}  // namespace controls
