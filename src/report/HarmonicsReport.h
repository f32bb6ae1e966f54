#pragma once
// The harmonics lines of the report: the summary (lines 8 to 19) built at a test start, the
// "Max THC" line rewritten by every count-down frame, and the measurement rows rewritten by
// every harmonics block from the measurement start on.

#include "analyser/MeasurementModel.h"
#include "report/ReportModel.h"

#include <QString>
#include <QStringList>

namespace report {

// What the summary lines read from the window.
struct HarmonicsSummary {
  QStringList supplyFaults;                                  // Memo1
  QString supplyVerdict;                                     // Label63
  QString powerUnit;                                         // Label81
  QString apparentPower;                                     // Label96
  QString apparentPowerUnit;                                 // Label31
  QString powerFactor;                                       // Label97
  QString crestFactor;                                       // Label78
  QString firstLabel, secondLabel, firstValue, secondValue;  // the limits class rows of Panel9
  QString testMethod;                                        // ComboBox4's text
  bool professional = false;                                 // CheckBox4
  bool classCVariantShown = false;                           // class C with variant 1 or 2 under the harmonics standard
  bool classCByWaveform = false;                             // class C "<= 25W by Waveform"
  bool tableView = false;                                    // RadioGroup1 on "Table"
};

QString FormatLoadCurrentLine(const analyser::MeasurementModel& model, const QString& crestFactor);
void BuildHarmonicsSummaryLines(const analyser::MeasurementModel& model, const HarmonicsSummary& summary,
                                ReportModel& report);
// Line 12 from the running maximum of the total harmonic current, in the number format and
// unit of the current range.
void writeMaxThcLine(const analyser::MeasurementModel& model, ReportModel& report);
// The fundamental row and the rows of orders 2 to 40 and "21 - 39"; a "2" mark sets the flag,
// which turns the last row into the rule sentence.
void writeHarmonicRows(const analyser::MeasurementModel& model, ReportModel& report, bool& twoHundredPercentRuleUsed);

}  // namespace report
