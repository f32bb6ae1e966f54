#pragma once
// What test control asks of the report of the test it starts or runs. Declared here, below
// both: report/ answers it and testctl/ calls it.

#include <QList>
#include <QString>
#include <QStringList>

namespace analyser {

class TestReport {
public:
  virtual ~TestReport() = default;
  // Emptied, then its header and summary built for the test being started.
  virtual void ClearReportLines() = 0;
  virtual void BuildTestReport() = 0;
  // The date line states the duration now in the duration field, after a correction.
  virtual void rewriteReportDuration() = 0;
  virtual void clearTwoHundredPercentRule() = 0;
  // A manual switching run's events (number, time, d(max), status) and combined result.
  virtual void writeManualResults(const QList<QStringList>& rows, const QString& combined) = 0;
};

}  // namespace analyser
