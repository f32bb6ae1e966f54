#pragma once
// What goes into the report files, and the names of the files that go with them. The files
// are 8-bit text with CR LF after every line.

#include "report/ReportModel.h"

#include <QByteArray>
#include <QString>

namespace report {

struct ReportChoice {
  bool flicker = false;             // the flicker standard (anything else takes the harmonics path)
  bool flickerSeverity = false;     // CheckBox6 "Flicker" ticked
  bool classCByWaveform = false;    // harmonics, class C, "<= 25W by Waveform"
};

// The text report. For class C assessed by waveform the report is lines 0..40, and the count
// says so afterwards.
QByteArray TextReportFile(ReportModel& report, const ReportChoice& choice);
// The CSV report: one line less than the text report (the count is the last text line).
QByteArray CsvReportFile(ReportModel& report, const ReportChoice& choice);

// "Pump 3.TXT" -> "Pump 3.KRC": the last three characters of the name replaced.
QString CompanionConfigurationName(const QString& reportName);
// The configuration restored by a recall: the first "_psq" (any case) taken out of the file
// name, then the last three characters replaced by "KRC". Folder names are left alone.
QString RecalledConfigurationName(const QString& reportPath);

}  // namespace report
