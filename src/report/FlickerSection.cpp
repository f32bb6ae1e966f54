// The EN 61000-3-3 section of the text and CSV reports, and the summary lines of a flicker
// report.
#include "report/FlickerReport.h"

#include "report/HarmonicsReport.h"

namespace report {
namespace {

namespace f = analyser::flicker;

QString firstColonTo(QString line, const QString& with) {
  const qsizetype at = line.indexOf(QLatin1Char(':'));
  if (at >= 0) line.replace(at, 1, with);
  return line;
}

// A fixed verdict word after the text section's limits, or the CSV's comma and word.
QString verdictWord(std::optional<bool> pass, const char* before) {
  if (!pass) return {};
  return QLatin1String(before) + (*pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
}

QString dtLimit(const FlickerSettings& s) {
  return s.dtLimitIndex == 0 ? QStringLiteral("500ms") : QStringLiteral("200ms");
}

}  // namespace

void BuildFlickerSummaryLines(const analyser::MeasurementModel& model, const QString& crestFactor, ReportModel& r) {
  r.ReportLines[8] = FormatLoadCurrentLine(model, crestFactor);
  r.CsvReportLines[8] = firstColonTo(r.ReportLines[8], QStringLiteral(":,"));
  r.ReportLines[9].clear();
  r.CsvReportLines[9].clear();
  r.ReportLines[10] = QStringLiteral("Test Method          : EN61000-3-3:2013");
  r.CsvReportLines[10] = firstColonTo(r.ReportLines[10], QStringLiteral(":,"));
  r.ReportMeasurementStart = 11;
  r.ReportLineCount = 11;
}

void BuildFlickerSectionLines(const analyser::MeasurementModel& model, const FlickerSettings& s, ReportModel& r) {
  const FlickerFieldTexts& fields = model.FlickerFields;
  const auto& field = [&](int n) -> const QString& { return fields[std::size_t(n)]; };
  const auto dmaxVerdict = AnalyserVerdict(fields, f::DMaxVerdict, s);
  const auto tmaxVerdict = AnalyserVerdict(fields, f::TMaxVerdict, s);
  const auto dcVerdict = AnalyserVerdict(fields, f::DcVerdict, s);
  const float pst = analyser::FlickerPst(fields);
  const bool plt = s.flicker && s.pltTest;
  const QString power = s.loadPower.trimmed() + " " + s.loadPowerUnit.trimmed() + "   " + s.apparentPower.trimmed() +
                        " " + s.apparentPowerUnit.trimmed();

  auto& text = r.FlickerReportLines;
  text.fill(QString());
  text[0] = "Load Power           : " + power + " Power Factor  " + s.powerFactor.trimmed();
  text[1] = FormatLoadCurrentLine(model, s.crestFactor);
  text[3] = QStringLiteral("EN 61000-3-3:2013 - Voltage reduction is positive");
  text[5] = QStringLiteral("Voltage Variations");
  text[6] = "           Nominal Voltage: " + s.nominalVoltage + " Vrms";
  text[7] = FlickerLine("  Highest Half-cycle level: {23}%", fields);
  text[8] = FlickerLine("   Lowest Half-cycle level: {24}%", fields);
  text[10] = "                    d(max): " + field(f::DMax) + "%" + "          Limit: " + s.dmaxLimit +
             verdictWord(dmaxVerdict, "     ");
  text[11] = "                    t(max): " + field(f::TMax) + "seconds" + "    Limit: " + dtLimit(s) +
             verdictWord(tmaxVerdict, "  ");
  text[13] = QStringLiteral("   Steady State definition: >1000ms within +/- 0.2%");
  text[14] = FlickerLine("  Largest d(c) change down: {32}%", fields);
  text[15] = FlickerLine("    Largest d(c) change up: {31}%", fields);
  text[16] = "       Largest d(c) change: " + field(f::DcMaxAdjacent) + "%" + "          Limit: " + s.dcLimit + "%" +
             verdictWord(dcVerdict, "   ");
  text[18] = QStringLiteral("Flicker");
  if (s.flicker)
    text[19] = AppendVerdict("    Short Term Flicker Pst: " + PstText(pst) + "           Limit: 1.00   ",
                             analyser::PstPasses(pst));
  if (plt)
    text[20] = AppendVerdict("     Long Term Flicker Plt: " + field(f::Plt) + "           Limit: 0.65   ",
                             analyser::PltPasses(field(f::Plt)));
  text[22] = QStringLiteral("           Pst Classifier             Plt Calculation");
  text[23] = QStringLiteral("        Duration    Flicker          Interval      Pst");

  auto& csv = r.FlickerCsvLines;
  csv.fill(QString());
  csv[0] = "Load Power               :," + power;
  csv[1] = "Power Factor             :," + s.powerFactor.trimmed();
  const qsizetype crest = text[1].indexOf(QLatin1String("Crest"));
  if (crest >= 0) csv[2] = firstColonTo(text[1].left(crest), QStringLiteral("    :,"));
  csv[3] = "Crest Factor             :," + s.crestFactor.trimmed();
  csv[5] = text[3];
  csv[7] = text[5];
  csv[8] = "Nominal Voltage          :, " + s.nominalVoltage + " Vrms";
  csv[9] = FlickerLine("Highest Half-cycle level :, {23}%", fields);
  csv[10] = FlickerLine("Lowest Half-cycle level  :, {24}%", fields);
  csv[11] = QStringLiteral("Steady State definition  :,>1000ms within +/- 0.2%");
  csv[12] = FlickerLine("Largest d(c) change down :,{32}%", fields);
  csv[13] = FlickerLine("Largest d(c) change up   :,{31}%", fields);
  csv[15] = "Largest d(c) change      :," + field(f::DcMaxAdjacent) + "%" + ",Limit: " + s.dcLimit + "%" +
            verdictWord(dcVerdict, ",");
  csv[16] = "d(max)                   :, " + field(f::DMax) + "%," + "Limit: " + s.dmaxLimit +
            verdictWord(dmaxVerdict, ",");
  csv[17] = "t(max)                   :," + field(f::TMax) + "seconds," + "Limit: " + dtLimit(s) +
            verdictWord(tmaxVerdict, ",");
  csv[19] = QStringLiteral("Flicker");
  if (s.flicker)
    csv[20] = "Short Term Flicker Pst   :," + PstText(pst) + ",Limit: 1.00," +
              verdictWord(analyser::PstPasses(pst), "");
  if (plt)
    csv[21] = "Long Term Flicker Plt    :," + field(f::Plt) + ",Limit: 0.65," +
              verdictWord(analyser::PltPasses(field(f::Plt)), "");
  csv[24] = QStringLiteral("Pst Classifier,,Plt Calculation,");
  csv[25] = QStringLiteral("Duration,Flicker,Interval,Pst");
}

}  // namespace report
