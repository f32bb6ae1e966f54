#pragma once
// The report parts' interfaces as the report tests answer them: each answer a field the test
// sets, and what reached the configuration files recorded in order.

#include "analyser/TestReport.h"
#include "report/ReportConfigurations.h"
#include "report/ReportFont.h"
#include "report/ReportSources.h"

#include <QStringList>

namespace testing_support {

// What the window would show.
struct WindowAnswers final : report::ReportSources {
  analyser::Standard standard = analyser::Standard::Harmonics;
  report::ReportHeader details;  // the tested-on line states its duration and switching too
  report::HarmonicsSummary summary;
  report::FlickerSettings flicker;
  report::ReportChoice choice;
  report::ReportFont font;
  report::SupplyNominals nominals{QStringLiteral("230"), 0};
  report::GraphicDetails graphic;
  QImage graph;
  QImage window;

  analyser::Standard measurementStandard() const override { return standard; }
  report::ReportHeader header() const override { return details; }
  report::TestedOn testedOn() const override { return {details.duration, details.manualSwitching}; }
  report::HarmonicsSummary harmonicsSummary() const override { return summary; }
  report::FlickerSettings flickerSettings() const override { return flicker; }
  report::ReportChoice reportChoice() const override { return choice; }
  report::ReportFont reportFont() const override { return font; }
  report::SupplyNominals supplyNominals() const override { return nominals; }
  report::GraphicDetails graphicDetails() const override { return graphic; }
  QImage currentGraphic() const override { return graph; }
  QImage windowImage() const override { return window; }
};

// What reached the configuration files, in order, and what else the report told.
struct ReportRecord final : report::ReportConfigurations, analyser::ReportSaved, report::ReportFontChoice {
  QStringList calls;
  std::optional<QByteArray> configurationBeside;  // what a read of the configuration finds
  int reportsSaved = 0;
  int fontsChosen = 0;

  void saveConfiguration(const QString& path) override { calls << "save " + path; }
  void writeConfiguration(const QString& path, const QByteArray& configuration) override {
    calls << "write " + path + " " + configuration;
  }
  std::optional<QByteArray> readConfiguration(const QString& path) override {
    calls << "read " + path;
    return configurationBeside;
  }
  void loadConfiguration(const std::optional<QByteArray>& configuration) override {
    calls << "load " + configuration.value_or("none");
  }
  void reportSaved() override { ++reportsSaved; }
  void chooseFont() override { ++fontsChosen; }
};

}  // namespace testing_support
