#pragma once
// The class C table of a harmonics report, for equipment of 25 W or less assessed by its
// waveform: 21 lines from the measurement start, in place of the harmonic rows, in text and
// CSV form. It copies the summary lines, cells and verdicts of the class C store as the
// last assessment left them; it judges nothing itself and leaves the line count alone.

#include "analyser/MeasurementModel.h"
#include "report/ReportModel.h"

namespace report {

inline constexpr int kClassCReportLines = 21;

void writeClassCLines(const analyser::MeasurementModel& model, ReportModel& report);

}  // namespace report
