/*
 * Answers ReportSessionHost by passing each call to one of the objects it was given: reads of the
 * window's settings go to ReportSnapshots, configuration files to ConfigurationFiles, printing to
 * ReportPrinting, the font dialog to SettingsStore and the saved notice to the manual switching
 * run. It keeps no state of its own, holds only references, and so each of the five objects must
 * outlive it.
 */
#pragma once
// The report session's host: the window's settings as ReportSnapshots reads them, the
// configuration files, the printing, the font dialog, and the manual switching run that
// learns its results were saved.

#include "app/ConfigurationFiles.h"
#include "app/ReportSnapshots.h"
#include "app/SettingsStore.h"
#include "report/ReportPrinting.h"
#include "report/ReportSessionHost.h"
#include "testctl/ManualSwitching.h"

namespace app {

class ReportSessionLinks final : public report::ReportSessionHost {
public:
  ReportSessionLinks(const ReportSnapshots& snapshots, ConfigurationFiles& configurations,
                     report::ReportPrinting& printing, testctl::ManualSwitching& manual, SettingsStore& settings)
      : snapshots_(snapshots),
        configurations_(configurations),
        printing_(printing),
        manual_(manual),
        settings_(settings) {}

  analyser::Standard measurementStandard() const override { return snapshots_.standard(); }
  report::ReportHeader header() const override { return snapshots_.header(); }
  report::TestedOn testedOn() const override { return snapshots_.testedOn(); }
  report::HarmonicsSummary harmonicsSummary() const override { return snapshots_.harmonicsSummary(); }
  report::FlickerSettings flickerSettings() const override { return snapshots_.flickerSettings(); }
  report::ReportChoice reportChoice() const override { return snapshots_.choice(); }
  report::ReportFont reportFont() const override { return snapshots_.reportFont(); }
  report::SupplyNominals supplyNominals() const override { return snapshots_.supplyNominals(); }

  // Writes the configuration as the settings are now, whereas writeConfiguration writes the bytes
  // it is given, such as a configuration recalled with a report.
  void saveConfiguration(const QString& path) override { configurations_.SaveConfigFile(path); }
  void writeConfiguration(const QString& path, const QByteArray& configuration) override {
    configurations_.SaveConfigFile(path, configuration);
  }
  // An empty optional is returned for a file that cannot be read; loadConfiguration is handed such
  // a result as it stands.
  std::optional<QByteArray> readConfiguration(const QString& path) override {
    return ConfigurationReader::readFile(path);
  }
  void loadConfiguration(const std::optional<QByteArray>& configuration) override {
    configurations_.loadConfiguration(configuration);
  }
  // Tells the manual switching run that its results were saved.
  void reportSaved() override { manual_.reportSaved(); }

  void printReport() override { printing_.PrintReport(); }
  void chooseFont() override { settings_.chooseFont(); }

private:
  // References only: the objects behind them are neither owned nor copied here.
  const ReportSnapshots& snapshots_;
  ConfigurationFiles& configurations_;
  report::ReportPrinting& printing_;
  testctl::ManualSwitching& manual_;
  SettingsStore& settings_;
};

}  // namespace app
