#include "testctl/TestSetup.h"

namespace testctl {

TestSetup::TestSetup(const Controls& controls, Services s, Hosts hosts)
    : readings(controls.readings, s.link),
      sender(controls.sender, s.link, readings, s.guard),
      harmonics(controls.harmonics, sender, readings, s.guard, hosts.harmonics),
      flicker(controls.flicker, sender, readings, s.guard, hosts.flicker),
      layouts(harmonics, flicker),
      range(controls.range, {readings, s.link, s.model, s.scheduler}, s.guard, hosts.range),
      standard(controls.standard, {layouts, readings, range, s.model}, s.scheduler, s.guard, hosts.standard),
      run(controls.run, {sender, readings, s.link, s.model, s.progress}, s.dialogs, s.guard, hosts.run),
      manual(controls.manual, {s.model, s.progress, run, s.dialogs}, s.guard, hosts.manual) {}

}  // namespace testctl
