#include "FuzzHost.h"

#include "analyser/ClassCAssessment.h"
#include "analyser/FlickerBlock.h"
#include "report/FlickerReport.h"
#include "report/SupplyQualityReport.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QStringView>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace fuzz {

void Fault(const char* what) {
  static_cast<void>(std::fprintf(stderr, "reply fuzzer: %s\n", what));
  std::abort();
}

namespace {

using analyser::Caption;
using analyser::Standard;
using report::ReportModel;

// Room in a line for its own words and the numbers it formats (a 32-bit float in fixed point
// runs to some forty digits), besides the texts it shows.
constexpr qsizetype kLayout = 1024;

// A manual switching run of three steps: the fewest that give a combined result.
constexpr int kManualEvents = 3;

constexpr std::array<Standard, 3> kStandards{Standard::Harmonics, Standard::Flicker, Standard::None};

std::size_t StandardIndex(Standard s) { return s == Standard::Harmonics ? 0 : s == Standard::Flicker ? 1 : 2; }

template <typename Texts>
qsizetype TotalLength(const Texts& texts) {
  qsizetype n = 0;
  for (const QString& t : texts) n += t.size();
  return n;
}

// Every line a block builds, whatever the analyser sent: no line feed in it (the text and CSV
// files, and a report read back from them, would take it for two lines), and no longer than
// its layout and the texts it can show allow, so nothing earlier blocks wrote is left in it.
// A CR the analyser sent inside a field may stand in a line: the files are read back by their
// line feeds.
void CheckLines(std::span<const QString> lines, qsizetype bound, const char* what) {
  for (const QString& line : lines) {
    if (line.size() > bound) {
      static_cast<void>(std::fprintf(stderr, "%s: %lld characters\n", what, static_cast<long long>(line.size())));
      Fault("a line is longer than its layout and the texts it shows");
    }
    if (QStringView(line).contains(u'\n')) {
      static_cast<void>(std::fprintf(stderr, "%s\n", what));
      Fault("a line holds a line feed");
    }
  }
}

// The letters and digits of two texts are the same, in the same order.
bool SameLettersAndDigits(QStringView a, QStringView b) {
  qsizetype i = 0, j = 0;
  for (;;) {
    while (i < a.size() && !a[i].isLetterOrNumber()) ++i;
    while (j < b.size() && !b[j].isLetterOrNumber()) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

// A companion file: `lines` lines, each ended by CR LF, and no line feed inside one.
void CheckFile(const QByteArray& file, qsizetype lines, const char* what) {
  if (!file.endsWith("\r\n") || file.count('\n') != lines || file.count("\r\n") != lines) {
    static_cast<void>(std::fprintf(stderr, "%s\n", what));
    Fault("a companion file has not its lines, each ended by CR LF");
  }
}

}  // namespace

FuzzHost::FuzzHost(analyser::MeasurementModel& model)
    : model_(model), reports_(model, dialogs_, guard_, QString(), *this) {
  // Each standard's header and summary, as a test start writes them.
  reports_.TestStartTime = QDateTime(QDate(2026, 1, 5), QTime(9, 30));
  for (const Standard s : kStandards) {
    answers_.standard = s;
    reports_.ClearReportLines();
    reports_.BuildTestReport();
    startReports_[StandardIndex(s)] = reports_.Report;
  }
  answers_ = {};
}

void FuzzHost::Start(const Answers& answers) {
  answers_ = answers;
  harmonicsView_ = answers.tableView ? analyser::HarmonicsView::Table : analyser::HarmonicsView::Waveform;
  reports_.Report = startReports_[StandardIndex(answers.standard)];
  reports_.TwoHundredPercentRuleUsed = false;
}

void FuzzHost::Finish() {
  const ReportModel& r = reports_.Report;
  // The CSV form of a voltage-variation line only moves its colons and adds commas and blanks:
  // its words and figures are the line's. Once an input, on its last block H's lines: the
  // letters cost as much again as the block's lines.
  for (const QString& line : r.VoltageVariationLines)
    if (!line.isEmpty() && !SameLettersAndDigits(line, report::CsvVoltageVariationLine(line)))
      Fault("a voltage-variation line's CSV form changed its words or figures");
  for (std::size_t i = 0; i < held_.size(); ++i)
    if (held_.test(i) && (r.ReportLines[i] != heldText_[i] || r.CsvReportLines[i] != heldCsv_[i]))
      Fault("a finished manual switching run's results changed before the next test");
  // Back to texts made once, so an input leaves nothing of its own allocated.
  held_.reset();
  heldText_.fill(QString());
  heldCsv_.fill(QString());
  readings_.fill(QString());
  bound_ = 0;
  records_.NewRun();
  reports_.Report = startReports_[0];
}

void FuzzHost::SetCaption(Caption control, const QString& text) {
  switch (control) {
    case Caption::LoadPower: readings_[0] = text; break;
    case Caption::LoadPowerUnit: readings_[1] = text; break;
    case Caption::ApparentPower: readings_[2] = text; break;
    case Caption::ApparentPowerUnit: readings_[3] = text; break;
    case Caption::PowerFactor: readings_[4] = text; break;
    case Caption::LoadCrestFactor: readings_[5] = text; break;
    default: break;
  }
}

report::ReportHeader FuzzHost::header() const {
  report::ReportHeader h;
  h.reportNumber = 1;
  h.locale = QLocale::c();
  h.duration = QStringLiteral("150");
  h.equipment = QStringLiteral("Lamp");
  h.serialNumber = QStringLiteral("1");
  h.testedBy = QStringLiteral("QA");
  return h;
}

report::HarmonicsSummary FuzzHost::harmonicsSummary() const {
  report::HarmonicsSummary s;
  s.supplyVerdict = QStringLiteral("PASS");
  s.testMethod = QStringLiteral("EN61000-4-7:2002");
  return s;
}

report::FlickerSettings FuzzHost::flickerSettings() const {
  report::FlickerSettings s;
  s.voltageFluctuations = answers_.voltageFluctuations;
  s.flicker = answers_.flicker;
  s.pltTest = answers_.pltTest;
  s.continuous = !answers_.manualSwitching;
  s.manualSwitching = answers_.manualSwitching;
  s.dmaxLimit = QStringLiteral("4%");
  s.dcLimit = QStringLiteral("3.3");
  s.nominalVoltage = QStringLiteral("230");
  s.loadPower = readings_[0];
  s.loadPowerUnit = readings_[1];
  s.apparentPower = readings_[2];
  s.apparentPowerUnit = readings_[3];
  s.powerFactor = readings_[4];
  s.crestFactor = readings_[5];
  return s;
}

report::SupplyNominals FuzzHost::supplyNominals() const { return {QStringLiteral("230"), answers_.frequencyIndex}; }

qsizetype FuzzHost::LineBound() {
  const analyser::MeasurementModel& m = model_;
  qsizetype n = kLayout + TotalLength(readings_);
  for (const auto& group : m.HarmonicTexts) n += TotalLength(group);
  n += TotalLength(m.FlickerFields) + TotalLength(m.SupplyCheckFields);
  n += TotalLength(std::array{m.CurrentRangeCode, m.VoltageRangeCode, m.FundamentalCurrentText,
                              m.TotalHarmonicCurrentText, m.StartAngleFilteredText, m.StartAngleWorstText,
                              m.PeakAngleFilteredText, m.PeakAngleWorstText, m.StopAngleFilteredText,
                              m.StopAngleWorstText, m.ReportStatusText});
  // The report's header, which the supply-quality pages repeat.
  n += TotalLength(std::span(reports_.Report.ReportLines).first(7));
  // A line built earlier (a row no later block rewrote, a step's d(max)) shows the texts of
  // its time.
  bound_ = std::max(bound_, n);
  return bound_;
}

void FuzzHost::CheckRows(const char* what) {
  const ReportModel& r = reports_.Report;
  const qsizetype bound = LineBound();
  const auto from = std::size_t(r.ReportMeasurementStart);
  CheckLines(std::span(r.ReportLines).subspan(std::min(from, r.ReportLines.size())), bound, what);
  CheckLines(std::span(r.CsvReportLines).subspan(std::min(from, r.CsvReportLines.size())), bound, what);
}

void FuzzHost::UpdateMaxThcReportLine() {
  reports_.UpdateMaxThcReportLine();
  // The line the count-down rewrites, where the harmonics report puts it.
  constexpr std::size_t kMaxThcLine = 12;
  const ReportModel& r = reports_.Report;
  CheckLines(std::array{r.ReportLines[kMaxThcLine], r.CsvReportLines[kMaxThcLine]}, LineBound(), "Max THC line");
}

void FuzzHost::HarmonicsBlockDone() {
  reports_.HarmonicsBlockDone();
  CheckRows(classCTableShown() ? "class C lines" : "harmonic rows");
}

void FuzzHost::ClassCPhaseDataStored() {
  // As the class C panel: the assessment of every block with phase data, its tables only
  // while they are the view; the report copies what it leaves. A basis typed in mA, and the
  // lower "No Limits Below", so a lamp's few watts are judged.
  analyser::AssessClassC(model_, {answers_.classCAutomaticBasis, QStringLiteral("100"), QStringLiteral("25")},
                         classCTableShown());
  const analyser::ClassCStore& c = model_.ClassC;
  CheckLines(
      std::array{c.FundamentalSummaryText, c.BasisText, c.MaximumPowerText, c.ThdAssessmentText, c.PhaseAssessmentText},
      LineBound(), "class C summary");
}

void FuzzHost::ClassCWithoutPhaseData() {
  // As the class C panel: a block without phase data is judged by the tables while they are
  // the view.
  if (!classCTableShown()) return;
  analyser::AssessClassCTables(model_, {answers_.classCAutomaticBasis, QStringLiteral("100"), QStringLiteral("25")});
  CheckLines(std::array{model_.ClassC.BasisText}, LineBound(), "class C basis line");
}

void FuzzHost::SupplyCheckStored() {
  // A value that is not a number ends the event here, as it ends the window's.
  reports_.SupplyCheckStored();
  const ReportModel& r = reports_.Report;
  const qsizetype bound = LineBound();
  CheckLines(std::span(r.PsqLines).first(report::kPsqLineCount), bound, "supply-quality print lines");
  // The companions a save would write beside the report.
  const report::SupplyNominals nominals = supplyNominals();
  const QByteArray text = report::PsqTextReportFile(r, model_.SupplyCheckFields, nominals);
  const QByteArray csv = report::PsqCsvReportFile(r, model_.SupplyCheckFields, nominals);
  CheckFile(text, 56, "supply-quality text companion");
  CheckFile(csv, 57, "supply-quality CSV companion");
}

void FuzzHost::FlickerBlockStored() {
  reports_.FlickerBlockStored();
  const ReportModel& r = reports_.Report;
  const qsizetype bound = LineBound();
  CheckLines(r.VoltageFluctuationScreenLines, bound, "voltage-fluctuation screen lines");
  CheckLines(r.FlickerReportLines, bound, "flicker section");
  CheckLines(r.FlickerCsvLines, bound, "flicker section, CSV");
  CheckLines(r.VoltageVariationLines, bound, "voltage-variation lines");
  CheckRows("flicker rows");
}

void FuzzHost::ManualSwitchingTestComplete() {
  // As the window's manual switching run: the step recorded, the results grid and the combined
  // result shown, and after the last step the results written before "Test has Finished".
  const bool finished = !records_.ManualTestFinished &&
                        records_.Record(QTime(12, 0).addSecs(records_.ManualStep).toString(QStringLiteral("hh:mm:ss")),
                                        model_.FlickerFields[analyser::flicker::DMax], kManualEvents);
  const QString combined = records_.Summarise();
  QList<QStringList> rows;
  for (int e = 1; e <= testctl::ManualSwitchingRecords::kEvents; ++e) {
    QStringList cells = records_.Cells(e);
    if (finished && e <= records_.RecordedEvents()) rows << std::move(cells);
  }
  if (!finished) return;
  ReportModel& r = reports_.Report;
  const auto text = r.ReportLines;
  const auto csv = r.CsvReportLines;
  reports_.WriteManualResults(rows, combined);
  CheckRows("manual switching results");
  for (std::size_t i = 0; i < held_.size(); ++i)
    if (r.ReportLines[i] != text[i] || r.CsvReportLines[i] != csv[i]) held_.set(i);
  heldText_ = r.ReportLines;
  heldCsv_ = r.CsvReportLines;
  if (wait) wait();
}

}  // namespace fuzz
