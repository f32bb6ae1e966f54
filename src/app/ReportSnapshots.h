#pragma once
// The window's controls and settings as the report and its print-outs read them: each call
// reads what they show at that moment into a plain value, so the report never sees a widget.
// The block fan-out reads the class C settings here too.

#include "analyser/ClassCAssessment.h"
#include "analyser/Standard.h"
#include "app/SettingsStore.h"
#include "display/DisplayViews.h"
#include "report/ReportSources.h"

class QWidget;

namespace Ui {
class TKR5800form;
}

namespace app {

// It reads a good part of the form (the test details, the harmonics panel, the readings and
// the display option), so it takes the form itself.
class ReportSnapshots final : public report::ReportSources {
public:
  ReportSnapshots(const Ui::TKR5800form& controls, const SettingsStore& settings, const display::DisplayViews& views,
                  QWidget& client)
      : ui_(controls), settings_(settings), views_(views), client_(client) {}

  analyser::Standard measurementStandard() const override;
  report::ReportHeader header() const override;
  report::TestedOn testedOn() const override;
  report::HarmonicsSummary harmonicsSummary() const override;
  report::FlickerSettings flickerSettings() const override;
  report::ReportChoice reportChoice() const override;
  report::ReportFont reportFont() const override { return settings_.FontDialog1; }
  report::SupplyNominals supplyNominals() const override;
  report::GraphicDetails graphicDetails() const override;
  QImage currentGraphic() const override { return views_.graph().image; }
  QImage windowImage() const override;

  bool classCTableShown() const;
  // The basis and threshold the class C assessment reads.
  analyser::ClassCSettings classCSettings() const;

private:
  const Ui::TKR5800form& ui_;
  const SettingsStore& settings_;
  const display::DisplayViews& views_;
  QWidget& client_;
};

}  // namespace app
