#pragma once
// The class C panel's host: whether its tables are the view and its settings, as the report
// reads them too, and the link's state.

#include "app/ReportSnapshots.h"
#include "display/ClassCTablesHost.h"
#include "link/SerialLink.h"

namespace app {

class ClassCTablesLinks final : public display::ClassCTablesHost {
public:
  ClassCTablesLinks(const ReportSnapshots& snapshots, const analyser::SerialLink& link)
      : snapshots_(snapshots), link_(link) {}

  bool classCTableShown() const override { return snapshots_.classCTableShown(); }
  analyser::ClassCSettings classCSettings() const override { return snapshots_.classCSettings(); }
  bool analyserConnected() const override { return link_.Connected; }

private:
  const ReportSnapshots& snapshots_;
  const analyser::SerialLink& link_;
};

}  // namespace app
