#pragma once
// What the report and its print-outs read of the window: its settings and what it shows, each
// read into a plain value at the moment it is needed (a print when its dialog has closed, so
// it shows things as they stand when the user confirms). The window's report snapshots answer
// it; the report never sees a widget.

#include "analyser/Standard.h"
#include "report/FlickerReport.h"
#include "report/HarmonicsReport.h"
#include "report/PrintedReport.h"
#include "report/ReportFiles.h"
#include "report/ReportFont.h"
#include "report/SupplyQualityReport.h"

#include <QImage>

namespace report {

class ReportSources {
public:
  virtual ~ReportSources() = default;
  virtual analyser::Standard measurementStandard() const = 0;
  // The test's details and the report number; the readings and the start time are the report's.
  virtual ReportHeader header() const = 0;
  virtual TestedOn testedOn() const = 0;
  virtual HarmonicsSummary harmonicsSummary() const = 0;
  virtual FlickerSettings flickerSettings() const = 0;
  virtual ReportChoice reportChoice() const = 0;
  virtual ReportFont reportFont() const = 0;
  // The nominal voltage and frequency the supply-quality report states.
  virtual SupplyNominals supplyNominals() const = 0;
  virtual GraphicDetails graphicDetails() const = 0;
  // The graph image as last drawn; a null image when there is none.
  virtual QImage currentGraphic() const = 0;
  // The main window's client area as on the screen.
  virtual QImage windowImage() const = 0;
};

}  // namespace report
