#pragma once
// The flicker test's sensing method, as the index of the option chosen (RadioGroup11) selects
// it. With no option chosen it is neither, and no sensing command goes out.

namespace analyser {

enum class SensingMethod { Voltage, Current, None };

// RadioGroup11's index: 0 "Voltage", 1 "Current", anything else none.
constexpr SensingMethod sensingMethodOfIndex(int index) {
  switch (index) {
    case 0: return SensingMethod::Voltage;
    case 1: return SensingMethod::Current;
    default: return SensingMethod::None;
  }
}

}  // namespace analyser
