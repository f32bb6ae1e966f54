#pragma once
// What the print menu's actions read from the rest of the program, asked when the print
// dialog has closed, so a print shows things as they stand when the user confirms.

#include "report/PrintedReport.h"
#include "report/ReportFiles.h"
#include "report/ReportFont.h"

#include <QImage>

namespace report {

class PrintingHost {
public:
  virtual ~PrintingHost() = default;
  virtual ReportChoice reportChoice() const = 0;
  virtual ReportFont reportFont() const = 0;
  // The graph image as last drawn; a null image when there is none.
  virtual QImage currentGraphic() const = 0;
  virtual GraphicDetails graphicDetails() const = 0;
  // The main window's client area as on the screen.
  virtual QImage windowImage() const = 0;
};

}  // namespace report
