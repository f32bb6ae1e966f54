#pragma once
// The report parts' hosts as the report tests answer them: each answer a field the test sets.

#include "report/PrintingHost.h"
#include "report/ReportSessionHost.h"

#include <QStringList>

namespace testing_support {

struct PrintingAnswers final : report::PrintingHost {
  report::ReportChoice choice;
  report::ReportFont font;
  QImage graph;
  report::GraphicDetails details;
  QImage window;

  report::ReportChoice reportChoice() const override { return choice; }
  report::ReportFont reportFont() const override { return font; }
  QImage currentGraphic() const override { return graph; }
  report::GraphicDetails graphicDetails() const override { return details; }
  QImage windowImage() const override { return window; }
};

// What the window would show, and what reached the configuration files, in order.
struct ReportSessionAnswers final : report::ReportSessionHost {
  analyser::Standard standard = analyser::Standard::Harmonics;
  report::ReportHeader details;  // the tested-on line states its duration and switching too
  report::HarmonicsSummary summary;
  report::FlickerSettings flicker;
  report::ReportChoice choice;
  report::ReportFont font;
  report::SupplyNominals nominals{QStringLiteral("230"), 0};
  QStringList calls;
  std::optional<QByteArray> configurationBeside;  // what a read of the configuration finds
  int reportsSaved = 0;
  int printed = 0;
  int fontsChosen = 0;

  analyser::Standard measurementStandard() const override { return standard; }
  report::ReportHeader header() const override { return details; }
  report::TestedOn testedOn() const override { return {details.duration, details.manualSwitching}; }
  report::HarmonicsSummary harmonicsSummary() const override { return summary; }
  report::FlickerSettings flickerSettings() const override { return flicker; }
  report::ReportChoice reportChoice() const override { return choice; }
  report::ReportFont reportFont() const override { return font; }
  report::SupplyNominals supplyNominals() const override { return nominals; }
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
  void printReport() override { ++printed; }
  void chooseFont() override { ++fontsChosen; }
};

}  // namespace testing_support
