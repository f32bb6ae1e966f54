#pragma once
// The window's controls and settings as the report reads them: each call reads what they show
// at that moment into a plain value, so the report never sees a widget.

#include "analyser/ClassCAssessment.h"
#include "analyser/Standard.h"
#include "app/SettingsStore.h"
#include "report/FlickerReport.h"
#include "report/HarmonicsReport.h"
#include "report/PrintedReport.h"
#include "report/ReportFiles.h"
#include "report/ReportModel.h"
#include "report/SupplyQualityReport.h"

namespace Ui {
class TKR5800form;
}

namespace app {

// It reads a good part of the form (the test details, the harmonics panel, the readings and
// the display option), so it takes the form itself.
class ReportSnapshots final {
public:
  ReportSnapshots(const Ui::TKR5800form& controls, const SettingsStore& settings)
      : ui_(controls), settings_(settings) {}

  analyser::Standard standard() const;
  // The test's details and the report number; the readings and the start time are left out.
  report::ReportHeader header() const;
  report::TestedOn testedOn() const;
  report::HarmonicsSummary harmonicsSummary() const;
  report::FlickerSettings flickerSettings() const;
  report::ReportChoice choice() const;
  bool classCTableShown() const;
  // The basis and threshold the class C assessment reads.
  analyser::ClassCSettings classCSettings() const;
  report::SupplyNominals supplyNominals() const;
  report::ReportFont reportFont() const { return settings_.FontDialog1; }
  report::GraphicDetails graphicDetails() const;

private:
  const Ui::TKR5800form& ui_;
  const SettingsStore& settings_;
};

}  // namespace app
