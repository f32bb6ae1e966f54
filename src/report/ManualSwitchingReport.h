#pragma once
// The results of a manual switching run in the report, written once when its last step is
// stored: a heading, one row per event and the combined result, after the measurement start.

#include "report/ReportModel.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace report {

// rows: per event its number, time, d(max) and status, as the results grid shows them.
void writeManualSwitchingResults(const QList<QStringList>& rows, const QString& combined, ReportModel& report);

}  // namespace report
