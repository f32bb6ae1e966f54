#pragma once
// What the class C assessment of equipment of 25 W or less by waveform last worked out: the
// cells and verdicts of both routes' relative-harmonics rows and of the phase angles, the
// basis they were worked out from, and the summary lines. The class C panel shows it and the
// report copies it; neither works anything out. A verdict reads "PASS", "FAIL" or, with
// nothing to judge, empty; a cell without data reads "-".

#include <QString>

#include <array>

namespace analyser {

// The relative-harmonics rows: 1 to 6 route A (relative harmonics and THD), 7 and 8 route B
// (relative harmonics and phase angles). Index 0 is unused.
struct ClassCRow {
  int order;
  float limit;  // percent of the basis
  const char* limitText;
};
inline constexpr std::array<ClassCRow, 9> kClassCRows{{{0, 0.0f, ""},
                                                       {2, 5.0f, "5%"},
                                                       {3, 35.0f, "35%"},
                                                       {5, 25.0f, "25%"},
                                                       {7, 30.0f, "30%"},
                                                       {9, 20.0f, "20%"},
                                                       {11, 20.0f, "20%"},
                                                       {3, 86.0f, "86%"},
                                                       {5, 61.0f, "61%"}}};
inline constexpr int kRouteARows = 6;
inline constexpr int kClassCRowCount = 8;

// The fixed limits of the three phase angles: conduction start, current peak, conduction stop.
inline constexpr std::array<const char*, 3> kPhaseAngleLimits{"<=60", "<=65", ">=90"};

struct ClassCStore {
  // The columns of a row: 1 the filtered current as received, 2 to 4 the filtered, average and
  // maximum currents as percentages of the basis, 5 the limit, 6 and 7 the average and
  // maximum as percentages of the limit.
  enum Column { Current = 1, Filtered, Average, Maximum, Limit, AverageOfLimit, MaximumOfLimit };
  static constexpr int kColumns = 7;

  // Every cell without data and no verdict; the labels with their captions as laid out.
  ClassCStore();

  std::array<std::array<QString, kClassCRowCount + 1>, kColumns + 1> ClassCCellTexts;  // [column][row]
  // The unrounded number behind each cell of columns 2 to 7; 0 without one.
  std::array<std::array<float, kClassCRowCount + 1>, kColumns + 1> ClassCCellValues{};
  std::array<QString, kRouteARows + 1> ClassCRowVerdicts;  // [1..6]
  // [1] and [2] route B orders 3 and 5; [3], [4], [5] conduction start, current peak, conduction stop.
  std::array<QString, 6> PhaseVerdicts;
  // [1] to [3] the filtered angles of conduction start, current peak and conduction stop,
  // [4] to [6] the worst ones.
  std::array<QString, 7> PhaseAngleCells;
  QString RelativeHarmonicsVerdict;  // route A's rows together

  QString BasisText;               // Label22: the basis the rows were worked out from
  QString FundamentalSummaryText;  // Label19
  QString MaximumPowerText;        // Label28
  QString ThdAssessmentText;       // Label35: route A with the THD
  QString PhaseAssessmentText;     // Label29: route B
  QString ThdVerdict;

  bool operator==(const ClassCStore&) const = default;
};

}  // namespace analyser
