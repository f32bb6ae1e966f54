#pragma once
// The flicker lines of the report, rebuilt whole from FlickerFields at every block H: the
// screen lines of the voltage-fluctuation view, the EN 61000-3-3 section of the text and CSV
// reports, the voltage-variation lines, and the report rows after the measurement start. The
// summary lines are written once, when a flicker test starts.

#include "link/FlickerBlock.h"
#include "link/MeasurementModel.h"
#include "report/ReportModel.h"

#include <QString>

#include <optional>

namespace report {

using analyser::FlickerFieldTexts;

// What the flicker lines read from the window at each block.
struct FlickerSettings {
  bool voltageFluctuations = true;  // CheckBox3: the analyser's three verdicts
  bool flicker = true;              // CheckBox6: the Pst lines and the flicker results
  bool pltTest = false;             // CheckBox5, the 2-hour test: the Plt lines and the interval columns
  bool continuous = true;           // RadioButton1
  bool manualSwitching = false;     // RadioButton2
  QString dmaxLimit;                // ComboBox2
  int dtLimitIndex = 0;             // ComboBox5: 0 is the 500 ms limit
  QString dcLimit;                  // Edit2
  QString nominalVoltage;           // Edit13
  // The live readings: Label80, Label81, Label96, Label31, Label97, Label78.
  QString loadPower, loadPowerUnit, apparentPower, apparentPowerUnit, powerFactor, crestFactor;
};

// Lines 8 to 10 of both forms; the measurement start and the count become 11.
void BuildFlickerSummaryLines(const analyser::MeasurementModel& model, const QString& crestFactor, ReportModel& report);

// All that a block H rewrites, in order: the screen lines, the text and CSV section, the
// voltage-variation lines, the report rows and the count.
void BuildFlickerBlockLines(const analyser::MeasurementModel& model, const FlickerSettings& settings,
                            ReportModel& report);

// Their parts.
void BuildVoltageFluctuationScreenLines(const FlickerFieldTexts& fields, const FlickerSettings& settings,
                                        ReportModel& report);
void BuildFlickerSectionLines(const analyser::MeasurementModel& model, const FlickerSettings& settings,
                              ReportModel& report);
void BuildVoltageVariationLines(const FlickerFieldTexts& fields, const FlickerSettings& settings, ReportModel& report);
void WriteFlickerReportRows(const FlickerFieldTexts& fields, const FlickerSettings& settings, ReportModel& report);
// A voltage-variation line in its CSV form: the label's colon in column 27, a comma before
// the verdict or after the value.
QString CsvVoltageVariationLine(const QString& line);

// The rules the flicker line builders share.
// A pattern's "{n}" replaced by field n: "d(max): {25}%".
QString FlickerLine(const char* pattern, const FlickerFieldTexts& fields);
// The verdict of one of the analyser's characters (fields 26, 28, 35): given only while
// Voltage Fluctuations is ticked.
std::optional<bool> AnalyserVerdict(const FlickerFieldTexts& fields, int field, const FlickerSettings& settings);
// The line with AppendVerdict's verdict, or alone when there is none.
QString WithVerdict(const QString& line, std::optional<bool> pass);
// Pst right-aligned in 6 characters with 2 decimals.
QString PstText(float pst);

}  // namespace report
