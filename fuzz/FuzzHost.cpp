#include "FuzzHost.h"

#include "analyser/ClassCAssessment.h"
#include "analyser/FlickerBlock.h"
#include "report/FlickerReport.h"
#include "report/ReportFiles.h"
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
#include <optional>
#include <span>

namespace fuzz {

void fault(const char* what) {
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

std::size_t standardIndex(Standard s) { return s == Standard::Harmonics ? 0 : s == Standard::Flicker ? 1 : 2; }

template <typename Texts>
qsizetype totalLength(const Texts& texts) {
  qsizetype n = 0;
  for (const QString& t : texts) n += t.size();
  return n;
}

// Every line a block builds, whatever the analyser sent: no line feed in it (the text and CSV
// files, and a report read back from them, would take it for two lines), and no longer than
// its layout and the texts it can show allow, so nothing earlier blocks wrote is left in it.
// A CR the analyser sent inside a field may stand in a line: the files are read back by their
// line feeds.
void checkLines(std::span<const QString> lines, qsizetype bound, const char* what) {
  for (const QString& line : lines) {
    if (line.size() > bound) {
      static_cast<void>(std::fprintf(stderr, "%s: %lld characters\n", what, static_cast<long long>(line.size())));
      fault("a line is longer than its layout and the texts it shows");
    }
    if (QStringView(line).contains(u'\n')) {
      static_cast<void>(std::fprintf(stderr, "%s\n", what));
      fault("a line holds a line feed");
    }
  }
}

// The letters and digits of two texts are the same, in the same order.
bool sameLettersAndDigits(QStringView a, QStringView b) {
  qsizetype i = 0, j = 0;
  for (;;) {
    while (i < a.size() && !a[i].isLetterOrNumber()) ++i;
    while (j < b.size() && !b[j].isLetterOrNumber()) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

// A report file or companion: every line ended by CR LF and no line feed inside one; a
// companion has exactly `lines` lines.
void checkFile(const QByteArray& file, std::optional<qsizetype> lines, const char* what) {
  const qsizetype ends = file.count("\r\n");
  if ((!file.isEmpty() && !file.endsWith("\r\n")) || file.count('\n') != ends || (lines && ends != *lines)) {
    static_cast<void>(std::fprintf(stderr, "%s\n", what));
    fault("a report file has not its lines, each ended by CR LF");
  }
}

}  // namespace

FuzzHost::FuzzHost(analyser::MeasurementModel& model)
    : model_(model),
      reports_(model, dialogs_, guard_, QString(), {*this, *this, *this, *this, printing_}),
      printing_(reports_.Report, printer_, dialogs_, QString(), *this) {
  // Each standard's header and summary, as a test start writes them.
  reports_.TestStartTime = QDateTime(QDate(2026, 1, 5), QTime(9, 30));
  for (const Standard s : kStandards) {
    answers_.standard = s;
    reports_.ClearReportLines();
    reports_.BuildTestReport();
    startReports_[standardIndex(s)] = reports_.Report;
  }
  answers_ = {};
}

void FuzzHost::start(const Answers& answers) {
  answers_ = answers;
  harmonicsView_ = answers.tableView ? analyser::HarmonicsView::Table : analyser::HarmonicsView::Waveform;
  reports_.Report = startReports_[standardIndex(answers.standard)];
  reports_.TwoHundredPercentRuleUsed = false;
}

void FuzzHost::finish() {
  ReportModel& r = reports_.Report;
  // The files a save would write from the report as the input left it.
  checkFile(report::textReportFile(r, reportChoice()), std::nullopt, "text report");
  checkFile(report::csvReportFile(r, reportChoice()), std::nullopt, "CSV report");
  // The CSV form of a voltage-variation line only moves its colons and adds commas and blanks:
  // its words and figures are the line's. Once an input, on its last block H's lines: the
  // letters cost as much again as the block's lines.
  for (const QString& line : r.VoltageVariationLines)
    if (!line.isEmpty() && !sameLettersAndDigits(line, report::csvVoltageVariationLine(line)))
      fault("a voltage-variation line's CSV form changed its words or figures");
  for (std::size_t i = 0; i < held_.size(); ++i)
    if (held_.test(i) && (r.ReportLines[i] != heldText_[i] || r.CsvReportLines[i] != heldCsv_[i]))
      fault("a finished manual switching run's results changed before the next test");
  // Back to texts made once, so an input leaves nothing of its own allocated.
  held_.reset();
  heldText_.fill(QString());
  heldCsv_.fill(QString());
  readings_.fill(QString());
  bound_ = 0;
  records_.newRun();
  reports_.Report = startReports_[0];
}

void FuzzHost::setCaption(Caption control, const QString& text) {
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

qsizetype FuzzHost::lineBound() {
  const analyser::MeasurementModel& m = model_;
  qsizetype n = kLayout + totalLength(readings_);
  for (const auto& group : m.HarmonicTexts) n += totalLength(group);
  n += totalLength(m.FlickerFields) + totalLength(m.SupplyCheckFields);
  n += totalLength(std::array{m.CurrentRangeCode, m.VoltageRangeCode, m.FundamentalCurrentText,
                              m.TotalHarmonicCurrentText, m.StartAngleFilteredText, m.StartAngleWorstText,
                              m.PeakAngleFilteredText, m.PeakAngleWorstText, m.StopAngleFilteredText,
                              m.StopAngleWorstText, m.ReportStatusText});
  // The report's header, which the supply-quality pages repeat.
  n += totalLength(std::span(reports_.Report.ReportLines).first(7));
  // A line built earlier (a row no later block rewrote, a step's d(max)) shows the texts of
  // its time.
  bound_ = std::max(bound_, n);
  return bound_;
}

void FuzzHost::checkRows(const char* what) {
  const ReportModel& r = reports_.Report;
  const qsizetype bound = lineBound();
  const auto from = std::size_t(r.ReportMeasurementStart);
  checkLines(std::span(r.ReportLines).subspan(std::min(from, r.ReportLines.size())), bound, what);
  checkLines(std::span(r.CsvReportLines).subspan(std::min(from, r.CsvReportLines.size())), bound, what);
}

void FuzzHost::updateMaxThcReportLine() {
  reports_.updateMaxThcReportLine();
  // The line the count-down rewrites, where the harmonics report puts it.
  constexpr std::size_t kMaxThcLine = 12;
  const ReportModel& r = reports_.Report;
  checkLines(std::array{r.ReportLines[kMaxThcLine], r.CsvReportLines[kMaxThcLine]}, lineBound(), "Max THC line");
}

void FuzzHost::harmonicsBlockDone(analyser::HarmonicsBlockData data) {
  assessClassC(data);
  reports_.harmonicsBlockDone(classCTableShown());
  checkRows(classCTableShown() ? "class C lines" : "harmonic rows");
}

void FuzzHost::assessClassC(analyser::HarmonicsBlockData data) {
  // A basis typed in mA, and the lower "No Limits Below", so a lamp's few watts are judged.
  const analyser::ClassCSettings settings{answers_.classCAutomaticBasis, QStringLiteral("100"), QStringLiteral("25")};
  switch (data) {
    case analyser::HarmonicsBlockData::WithPhaseData: {
      analyser::assessClassC(model_, settings, classCTableShown());
      const analyser::ClassCStore& c = model_.ClassC;
      checkLines(std::array{c.FundamentalSummaryText, c.BasisText, c.MaximumPowerText, c.ThdAssessmentText,
                            c.PhaseAssessmentText},
                 lineBound(), "class C summary");
      break;
    }
    case analyser::HarmonicsBlockData::WithoutPhaseData:
      if (!classCTableShown()) break;
      analyser::assessClassCTables(model_, settings);
      checkLines(std::array{model_.ClassC.BasisText}, lineBound(), "class C basis line");
      break;
    case analyser::HarmonicsBlockData::TooShort: break;
  }
}

void FuzzHost::supplyCheckStored() {
  // A value that is not a number ends the event here, as it ends the window's.
  reports_.supplyCheckStored(supplyNominals());
  const ReportModel& r = reports_.Report;
  const qsizetype bound = lineBound();
  checkLines(std::span(r.PsqLines).first(report::kPsqLineCount), bound, "supply-quality print lines");
  // The companions a save would write beside the report.
  const report::SupplyNominals nominals = supplyNominals();
  const QByteArray text = report::psqTextReportFile(r, model_.SupplyCheckFields, nominals);
  const QByteArray csv = report::psqCsvReportFile(r, model_.SupplyCheckFields, nominals);
  checkFile(text, 56, "supply-quality text companion");
  checkFile(csv, 57, "supply-quality CSV companion");
}

void FuzzHost::flickerBlockStored() {
  reports_.flickerBlockStored(flickerSettings());
  const ReportModel& r = reports_.Report;
  const qsizetype bound = lineBound();
  checkLines(r.VoltageFluctuationScreenLines, bound, "voltage-fluctuation screen lines");
  checkLines(r.FlickerReportLines, bound, "flicker section");
  checkLines(r.FlickerCsvLines, bound, "flicker section, CSV");
  checkLines(r.VoltageVariationLines, bound, "voltage-variation lines");
  checkRows("flicker rows");
}

void FuzzHost::manualSwitchingTestComplete() {
  // As the window's manual switching run: the step recorded, the results grid and the combined
  // result shown, and after the last step the results written before "Test has Finished".
  const bool finished = !records_.ManualTestFinished &&
                        records_.record(QTime(12, 0).addSecs(records_.ManualStep).toString(QStringLiteral("hh:mm:ss")),
                                        model_.FlickerFields[analyser::flicker::DMax], kManualEvents);
  const QString combined = records_.summarise();
  QList<QStringList> rows;
  for (int e = 1; e <= testctl::ManualSwitchingRecords::kEvents; ++e) {
    QStringList cells = records_.cells(e);
    if (finished && e <= records_.recordedEvents()) rows << std::move(cells);
  }
  if (!finished) return;
  ReportModel& r = reports_.Report;
  const auto text = r.ReportLines;
  const auto csv = r.CsvReportLines;
  reports_.writeManualResults(rows, combined);
  checkRows("manual switching results");
  for (std::size_t i = 0; i < held_.size(); ++i)
    if (r.ReportLines[i] != text[i] || r.CsvReportLines[i] != csv[i]) held_.set(i);
  heldText_ = r.ReportLines;
  heldCsv_ = r.CsvReportLines;
  if (wait) wait();
}

}  // namespace fuzz
