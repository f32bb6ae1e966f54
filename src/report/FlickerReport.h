#pragma once
// The flicker lines of the report, rebuilt whole from FlickerFields at every block H: the
// screen lines of the voltage-fluctuation view, the EN 61000-3-3 section of the text and CSV
// reports, the voltage-variation lines, and the report rows after the measurement start. The
// summary lines are written once, when a flicker test starts.

#include "analyser/FlickerBlock.h"
#include "analyser/MeasurementModel.h"
#include "platform/LineText.h"
#include "report/ReportModel.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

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
// voltage-variation lines, the report rows and the count. A recalled report keeps all its
// lines, a finished manual switching run its rows. Each line is written over in its own
// buffer where it has one.
void buildFlickerBlockLines(const analyser::MeasurementModel& model, const FlickerSettings& settings,
                            ReportModel& report);

// What the parts read: the block's fields, the window's settings and the block's Pst, found
// once for all of them.
struct FlickerInputs {
  const analyser::MeasurementModel& model;
  const FlickerSettings& settings;
  float pst;
  const FlickerFieldTexts& fields() const { return model.FlickerFields; }
};

// The parts.
void buildVoltageFluctuationScreenLines(const FlickerInputs& in, ReportModel& report);
void buildFlickerSectionLines(const FlickerInputs& in, ReportModel& report);
void buildVoltageVariationLines(const FlickerInputs& in, ReportModel& report);
void writeFlickerReportRows(const FlickerInputs& in, ReportModel& report);
// A voltage-variation line in its CSV form: the label's colon in column 27, a comma before
// the verdict or after the value.
QString csvVoltageVariationLine(const QString& line);
void addCsvVoltageVariationLine(platform::LineText& csv, QStringView line);

// The rules the flicker line builders share.
// A pattern's "{n}" replaced by field n: "d(max): {25}%".
void addPattern(platform::LineText& line, const char* pattern, const FlickerFieldTexts& fields);
// The verdict of one of the analyser's characters (fields 26, 28, 35): given only while
// Voltage Fluctuations is ticked.
std::optional<bool> analyserVerdict(const FlickerFieldTexts& fields, int field, const FlickerSettings& settings);
// AppendVerdict's padding and word, when there is a verdict: no flicker line is a lone "-".
void addVerdict(platform::LineText& line, std::optional<bool> pass);
// Pst right-aligned in 6 characters with 2 decimals.
void addPst(platform::LineText& line, float pst);

// A line of a view: a pattern, and the analyser's verdict on one field after it (0: none).
struct PatternLine {
  int line;
  const char* pattern;
  int verdictField;
};
// A view's pattern lines, then its Pst and Plt judgements on lines pstLine and pstLine + 1,
// each empty while its test is not ticked. The labels end in ": ".
void writeJudgedLines(std::span<const PatternLine> patterns, const char* pstLabel, const char* pltLabel, int pstLine,
                      const FlickerInputs& in, std::span<QString> lines);

}  // namespace report
