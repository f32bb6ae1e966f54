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

// A test or a manual switching run starts: the steps that reach several parts.
class TestStart {
public:
  virtual ~TestStart() = default;
  // The results, the report's result lines and a new manual switching run.
  virtual void ClearAllResults() = 0;
  // The report's start time; the class C tables of the last test go.
  virtual void noteTestStart() = 0;
};

// The settings file and the report number kept in it.
class StoredSettings {
public:
  virtual ~StoredSettings() = default;
  virtual void advanceReportNumber() = 0;
  virtual void SaveSettings() = 0;
};

// Results not saved yet that a new test would replace.
class UnsavedResults {
public:
  virtual ~UnsavedResults() = default;
  // True when there are none, or the user agrees to discard them.
  virtual bool mayDiscardResults() = 0;
};

}  // namespace testctl
