#pragma once
// What test control and the report of the test say to each other. Declared here, below both,
// which see this layer and not each other.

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

// What the report tells test control: a report file was written (text or CSV), so a finished
// manual switching run's results are saved.
class ReportSaved {
public:
  virtual ~ReportSaved() = default;
  virtual void reportSaved() = 0;
};

}  // namespace analyser
