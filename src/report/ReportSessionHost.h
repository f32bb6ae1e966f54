#pragma once
// What the report of the current test asks of the rest of the program: what the window shows,
// read as plain values at the moment the report needs them, the configuration files, and the
// preview's print and font buttons.

#include "analyser/Standard.h"
#include "report/FlickerReport.h"
#include "report/HarmonicsReport.h"
#include "report/ReportFiles.h"
#include "report/ReportFont.h"
#include "report/SupplyQualityReport.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace report {

class ReportSessionHost {
public:
  virtual ~ReportSessionHost() = default;

  virtual analyser::Standard measurementStandard() const = 0;
  // The test's details and the report number; the readings and the start time are the session's.
  virtual ReportHeader header() const = 0;
  virtual TestedOn testedOn() const = 0;
  virtual HarmonicsSummary harmonicsSummary() const = 0;
  virtual FlickerSettings flickerSettings() const = 0;
  virtual ReportChoice reportChoice() const = 0;
  virtual ReportFont reportFont() const = 0;
  // The nominal voltage and frequency the supply-quality report states.
  virtual SupplyNominals supplyNominals() const = 0;

  // The configuration files; each tells the user of its own failure.
  virtual void saveConfiguration(const QString& path) = 0;  // the settings of the moment
  virtual void writeConfiguration(const QString& path, const QByteArray& configuration) = 0;  // as read
  // A configuration file's bytes; none when it cannot be read.
  virtual std::optional<QByteArray> readConfiguration(const QString& path) = 0;
  // The settings restored from a configuration read with a report; none: the read failed.
  virtual void loadConfiguration(const std::optional<QByteArray>& configuration) = 0;
  // A report file was written (text or CSV).
  virtual void reportSaved() = 0;

  // The preview's Print Report and Font buttons: the printed report; the font dialog, then a
  // settings save.
  virtual void printReport() = 0;
  virtual void chooseFont() = 0;
};

}  // namespace report
