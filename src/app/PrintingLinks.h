#pragma once
// The print menu's host: the report's settings as the window shows them, the graph as last
// drawn and the window's client area.

#include "app/ReportSnapshots.h"
#include "display/DisplayViews.h"
#include "report/PrintingHost.h"

#include <QWidget>

namespace app {

class PrintingLinks final : public report::PrintingHost {
public:
  PrintingLinks(const ReportSnapshots& snapshots, const display::DisplayViews& views, QWidget& client)
      : snapshots_(snapshots), views_(views), client_(client) {}

  report::ReportChoice reportChoice() const override { return snapshots_.choice(); }
  report::ReportFont reportFont() const override { return snapshots_.reportFont(); }
  QImage currentGraphic() const override { return views_.graph().image; }
  report::GraphicDetails graphicDetails() const override { return snapshots_.graphicDetails(); }
  QImage windowImage() const override { return client_.grab().toImage(); }

private:
  const ReportSnapshots& snapshots_;
  const display::DisplayViews& views_;
  QWidget& client_;
};

}  // namespace app
