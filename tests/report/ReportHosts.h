#pragma once
// The report parts' hosts as the report tests answer them: each answer a field the test sets.

#include "report/PrintingHost.h"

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

}  // namespace testing_support
