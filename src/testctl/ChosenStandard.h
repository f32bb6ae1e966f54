#pragma once
// The measurement standard chosen in the standard list (ComboBox1).

#include "analyser/Standard.h"

#include <QComboBox>

namespace testctl {

inline analyser::Standard ChosenStandard(const QComboBox* ComboBox1) {
  return analyser::StandardOfIndex(ComboBox1->currentIndex());
}

}  // namespace testctl
