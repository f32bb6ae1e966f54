#pragma once
// What goes into the report files, and the names of the files that go with them. The files
// are 8-bit text with CR LF after every line.

#include "report/ReportModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace report {

struct ReportChoice {
  bool flicker = false;           // the flicker standard (anything else takes the harmonics path)
  bool flickerSeverity = false;   // CheckBox6 "Flicker" ticked
  bool classCByWaveform = false;  // harmonics, class C, "<= 25W by Waveform"
};

// The text report. For class C assessed by waveform the report is lines 0..40, and the count
// says so afterwards. A recalled report is written back as it was read, whatever the choice.
QByteArray textReportFile(ReportModel& report, const ReportChoice& choice);
// The CSV report: one line less than the text report (the count is the last text line).
QByteArray csvReportFile(ReportModel& report, const ReportChoice& choice);

// A text report read back: its first 81 lines (CR LF or LF), at least one, from no more than
// the first 64 KiB of the file. Only whole lines are kept, unless the first line alone goes
// past that; empty lines after the 81st do not make the file longer. Throws
// std::runtime_error when the file cannot be read.
struct TextReportRead {
  QStringList lines;
  RecalledExtent kept = RecalledExtent::Whole;
};
TextReportRead readTextReport(const QString& path);
// What the preview says of a recalled report the file goes on past, and what a save over that
// file asks first; both say how much of it is kept.
QString recalledCutNote(const ReportModel& report);
QString recalledCutQuestion(const ReportModel& report, const QString& fileName);

// "Pump 3.TXT" -> "Pump 3.KRC": the last three characters of the file name replaced, or all
// of a shorter name. The folder is never touched.
QString companionConfigurationName(const QString& reportPath);
// "Pump 3.TXT" -> "Pump 3_psq.txt", "Run.csv" -> "Run_psq.csv": the supply-quality companion,
// named by taking the first ".txt" (".csv"), any case, out of the file name and appending
// "_psq.txt" ("_psq.csv"). The folder is never touched.
QString supplyQualityCompanionName(const QString& reportPath, bool csv);
// The configuration restored by a recall: the first "_psq" (any case) taken out of the file
// name, then the companion name of what is left. Folder names are left alone.
QString recalledConfigurationName(const QString& reportPath);

}  // namespace report
