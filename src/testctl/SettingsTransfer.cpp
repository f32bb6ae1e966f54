#include "testctl/SettingsTransfer.h"

#include "link/AnalyserCommand.h"

namespace testctl {
namespace cmd = analyser::commands;
using analyser::ClassCVariant;
using analyser::LimitsClass;
namespace {

void add(Commands& out, const std::optional<QByteArray>& command) {
  if (command) out.push_back(*command);
}

}  // namespace

Commands HarmonicsTestSettings(const HarmonicsSettings& s) {
  Commands out;
  switch (s.limitsClass) {
    case LimitsClass::A: out.push_back(cmd::ClassA()); break;
    case LimitsClass::B: out.push_back(cmd::ClassB()); break;
    case LimitsClass::C:
      switch (s.classCVariant) {
        case ClassCVariant::Table2: add(out, cmd::ClassC(s.classCAutomatic, s.basisMilliamps, s.powerFactor)); break;
        case ClassCVariant::Table3: add(out, cmd::ClassCRated(s.ratedAutomatic, s.classCRatedWatts)); break;
        case ClassCVariant::ByWaveform: add(out, cmd::ClassCWaveform(s.waveformAutomatic, s.waveformMilliamps)); break;
        case ClassCVariant::None: break;
      }
      break;
    case LimitsClass::D: add(out, cmd::ClassD(s.ratedAutomatic, s.classDRatedWatts)); break;
    case LimitsClass::None: break;
  }
  if (s.limitsClass != LimitsClass::None) add(out, cmd::NoLimitsBelow(s.noLimitsBelow));
  out.push_back(cmd::Equipment(s.professional));
  return out;
}

Commands FlickerTestSettings(const FlickerLimits& s) {
  Commands out;
  add(out, cmd::DmaxLimit(s.dmaxIndex));
  add(out, cmd::DcLimit(s.dcLimit, s.dtIndex));
  return out;
}

Commands FlickerModeSettings(bool twoHourPlt, int sensingIndex, int impedanceIndex) {
  Commands out{cmd::FlickerMode(twoHourPlt)};
  if (sensingIndex == 0) {
    out.push_back(cmd::Sensing(false));
  } else if (sensingIndex == 1) {
    if (impedanceIndex == 0) out.push_back(cmd::ReferenceImpedance);
    out.push_back(cmd::Sensing(true));
  }
  return out;
}

Commands NominalSupply(const QString& volts, int frequencyIndex) {
  Commands out;
  const auto voltage = cmd::NominalVoltage(volts);
  if (!voltage) return out;
  out.push_back(*voltage);
  add(out, cmd::NominalFrequency(frequencyIndex));
  return out;
}

}  // namespace testctl
