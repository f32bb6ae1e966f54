#pragma once
// The supply-quality report of a harmonics test, from the analyser's supply-check block: the
// nominal values, the measured range of supply voltage, frequency, crest phase and crest
// factor with deviation, allowed deviation and result, the fundamental voltage, and the
// harmonic voltages of orders 2 to 40 with their limits and results. Three forms: the print
// lines, and the text and CSV companions written beside a harmonics report.
//
// Crest phase and crest factor are read with the strict conversion, and so is the nominal
// voltage: a text that is not a number raises ConversionError and nothing is built.

#include "analyser/MeasurementModel.h"
#include "report/ReportModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace report {

// What the report reads from the window.
struct SupplyNominals {
  QString voltage;         // Edit13, as typed
  int frequencyIndex = 0;  // RadioGroup5: 0 "50 Hz", 1 "60 Hz", anything else none chosen
};

using SupplyCheckFieldArray = std::array<QString, analyser::MeasurementModel::kSupplyCheckFields>;

constexpr int kPsqLineCount = 64;

// PsqLines 0..63: the report header (ReportLines 0..6), the nominal values, the supply rows and
// the harmonic rows, in fixed columns for the printer.
std::array<QString, kPsqLineCount> psqPrintLines(const ReportModel& report, const SupplyCheckFieldArray& fields,
                                                 const SupplyNominals& nominals);
// The two printed pages: lines 0..23 and 24..63.
std::array<QStringList, 2> psqPrintPages(const std::array<QString, 101>& PsqLines);

// The "_psq.txt" companion (56 lines) and the "_psq.csv" companion (57 lines), each line ended
// by CR LF in the reports' code page.
QByteArray psqTextReportFile(const ReportModel& report, const SupplyCheckFieldArray& fields,
                             const SupplyNominals& nominals);
QByteArray psqCsvReportFile(const ReportModel& report, const SupplyCheckFieldArray& fields,
                            const SupplyNominals& nominals);

}  // namespace report
