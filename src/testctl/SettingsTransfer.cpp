/*
 * Turns snapshots of panel values into ordered command lists without touching the controls or the
 * link. Each builder starts an empty vector and appends commands; a command factory that returns
 * no value drops out through add, so a list can be shorter than its usual form.
 */
#include "testctl/SettingsTransfer.h"

#include "link/AnalyserCommand.h"

namespace testctl {
namespace cmd = seriallink::commands;
using analyser::ClassCVariant;
using analyser::LimitsClass;
namespace {

// Commands whose factory returned nothing are skipped, not sent empty.
void add(Commands& out, const std::optional<QByteArray>& command) {
  if (command) out.push_back(*command);
}

}  // namespace

Commands harmonicsTestSettings(const HarmonicsSettings& s) {
  Commands out;
  switch (s.limitsClass) {
    case LimitsClass::A: out.push_back(cmd::classA()); break;
    case LimitsClass::B: out.push_back(cmd::classB()); break;
    case LimitsClass::C:
      switch (s.classCVariant) {
        case ClassCVariant::Table2: add(out, cmd::classC(s.classCAutomatic, s.basisMilliamps, s.powerFactor)); break;
        case ClassCVariant::Table3: add(out, cmd::classCRated(s.ratedAutomatic, s.classCRatedWatts)); break;
        case ClassCVariant::ByWaveform: add(out, cmd::classCWaveform(s.waveformAutomatic, s.waveformMilliamps)); break;
        // Class C with no variant adds no class command, but "N:" and "E:" still follow.
        case ClassCVariant::None: break;
      }
      break;
    case LimitsClass::D: add(out, cmd::classD(s.ratedAutomatic, s.classDRatedWatts)); break;
    case LimitsClass::None: break;
  }
  // With no class, the list holds only the equipment command.
  if (s.limitsClass != LimitsClass::None) add(out, cmd::noLimitsBelow(s.noLimitsBelow));
  out.push_back(cmd::equipment(s.professional));
  return out;
}

Commands flickerTestSettings(const FlickerLimits& s) {
  Commands out;
  add(out, cmd::dmaxLimit(s.dmaxIndex));
  add(out, cmd::dcLimit(s.dcLimit, s.dtIndex));
  return out;
}

Commands flickerModeSettings(bool twoHourPlt, analyser::SensingMethod sensing, int impedanceIndex) {
  // The flicker mode command always comes first.
  Commands out{cmd::flickerMode(twoHourPlt)};
  switch (sensing) {
    case analyser::SensingMethod::Voltage: out.push_back(cmd::sensing(false)); break;
    case analyser::SensingMethod::Current:
      // The reference impedance goes only for index 0, and before the sensing command.
      if (impedanceIndex == 0) out.push_back(cmd::ReferenceImpedance);
      out.push_back(cmd::sensing(true));
      break;
    case analyser::SensingMethod::None: break;
  }
  return out;
}

Commands nominalSupply(const QString& volts, int frequencyIndex) {
  Commands out;
  const auto voltage = cmd::nominalVoltage(volts);
  // A voltage that gives no command suppresses the frequency as well, leaving the list empty.
  if (!voltage) return out;
  out.push_back(*voltage);
  // The frequency may still drop out on its own, leaving just the voltage.
  add(out, cmd::nominalFrequency(frequencyIndex));
  return out;
}

}  // namespace testctl
