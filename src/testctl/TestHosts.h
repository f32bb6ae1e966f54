#pragma once
// What several parts of test control ask of the rest of the program, each call declared once
// and answered by the part that does it.

namespace testctl {

// The start-up sequence has finished: the panels then apply a change at once.
class StartupState {
public:
  virtual ~StartupState() = default;
  virtual bool isStartupComplete() const = 0;
};

// The menu items that act on the report (save, print, preview).
class ReportMenu {
public:
  virtual ~ReportMenu() = default;
  virtual void setReportItemsEnabled(bool enabled) = 0;
};

// Every result grid: the events, the voltage fluctuations and the flicker tables.
class ResultGrids {
public:
  virtual ~ResultGrids() = default;
  virtual void ClearTestResultGrids() = 0;
};

}  // namespace testctl
