#pragma once
// The class C panel's host: whether its tables are the view and its settings, as the report
// reads them too.

#include "app/ReportSnapshots.h"
#include "display/ClassCTablesHost.h"

namespace app {

class ClassCTablesLinks final : public display::ClassCTablesHost {
public:
  explicit ClassCTablesLinks(const ReportSnapshots& snapshots) : snapshots_(snapshots) {}

  bool classCTableShown() const override { return snapshots_.classCTableShown(); }
  analyser::ClassCSettings classCSettings() const override { return snapshots_.classCSettings(); }

private:
  const ReportSnapshots& snapshots_;
};

}  // namespace app
