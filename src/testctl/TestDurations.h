#pragma once
// The test duration field (Edit7) as the program fills it, in seconds.

#include <QString>

namespace testctl {

// The harmonics test's duration, which an entry out of range is also set back to.
inline constexpr int kDefaultDuration = 150;
inline const QString kHarmonicsDuration = QString::number(kDefaultDuration);
inline const QString kManualStepDuration = QStringLiteral("60");

// The flicker test: ten minutes, or two hours with the long-term test (CheckBox5) ticked.
inline QString flickerDuration(bool twoHourTest) {
  return twoHourTest ? QStringLiteral("7200") : QStringLiteral("600");
}

}  // namespace testctl
