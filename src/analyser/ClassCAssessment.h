#pragma once
// The class C assessment of equipment of 25 W or less by its current waveform, worked out
// from the measurement model and the harmonics panel's settings into the model's ClassCStore
// and its two overall verdicts. Plain functions: the panel and the report only show what
// they leave there, so no verdict depends on whether or when a window paints.
//
// Two routes are never combined: route A judges orders 2 to 11 relative to the basis current
// and the THD; route B orders 3 and 5 relative to the basis and the analyser's own verdicts
// on the three phase angles.
//
// Units: the harmonic texts come in the unit of the current range (A or mA) and the typed
// basis in mA, so the basis is brought to the range's unit before they are divided; the
// highest load power comes in the range's power unit (kW or W) and is compared with the
// "No Limits Below" threshold in watts.

#include "analyser/MeasurementModel.h"

#include <QString>

namespace analyser {

// What the class C rules read from the harmonics panel.
struct ClassCSettings {
  bool automaticBasis = false;  // CheckBox9: the present fundamental current is the basis
  QString basisMilliamps;       // Edit6, as typed
  QString noLimitsBelowWatts;   // ComboBox7's text, as shown
};

// The class C step of a block L that carried phase data. With tablesInView (the class C
// panel is the view chosen) the relative-harmonics rows, the phase-angle cells and their
// verdicts are worked out afresh and the model's angle limits become the fixed ones;
// otherwise they keep what they were. The summary lines, the THD verdict and both overall
// verdicts follow every time.
//
// No PASS without data: a basis that is 0, negative or not a number leaves the rows "-"
// without a verdict; so do percentages without a harmonic text, and phase angles before the
// analyser's verdict group has arrived. A fundamental of 0 gives a THD of 0 and no THD
// verdict; a fundamental or total harmonic current that is not a number raises
// ConversionError, as the analyser's other readings do, before anything changes, so no row
// is shown under another block's verdicts; a threshold that is not a number lets
// the limits apply. While the analyser is not connected the cells are worked out but the
// verdicts and phase-angle cells keep what they were.
void assessClassC(MeasurementModel& model, const ClassCSettings& settings, bool tablesInView, bool connected = true);
// The tables alone (cells, row verdicts, phase-angle cells, the basis line), for a block L
// without phase data while the class C panel is the view chosen: the harmonic currents it
// carries are judged all the same.
void assessClassCTables(MeasurementModel& model, const ClassCSettings& settings, bool connected = true);

// A verdict as the panel and the report write it: "-" for none.
QString verdictText(const QString& verdict);

// One decimal, at most four significant digits, thousands grouped by ",": "108.2", "1,235.0";
// a value that is not finite as formatFixed writes it ("INF").
QString fourDigitNumber(double value);

}  // namespace analyser
