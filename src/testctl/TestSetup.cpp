/*
 * Builds the parts in their declaration order, each from references to parts built before it. The
 * one exception is manual, which receives run before run exists, so it must only keep that
 * reference until later. Run in turn takes manual as its unsaved-results host.
 */
#include "testctl/TestSetup.h"

namespace testctl {

TestSetup::TestSetup(const Controls& controls, Services s, Hosts hosts)
    : readings(controls.readings, s.link),
      sender(controls.sender, s.link, readings, s.guard),
      range(controls.range, {readings, s.link, s.model, s.scheduler}, s.guard, s.display),
      manual(controls.manual, {s.model, s.progress, run, s.dialogs, s.banner, hosts.grids}, s.guard,
             {hosts.start, hosts.report, hosts.settings}),
      run(controls.run, {sender, readings, s.link, s.model, s.progress}, s.dialogs, s.guard,
          {hosts.menu, hosts.start, hosts.report, hosts.settings, manual}),
      harmonics(controls.harmonics, sender, readings, s.guard, hosts.startup),
      flicker(controls.flicker, sender, readings, s.guard, {s.display, manual, range, hosts.grids}),
      standard(controls.standard, {harmonics, flicker, readings, range, s.model, s.display, s.banner}, s.scheduler,
               s.guard, hosts.startup, hosts.menu) {}

}  // namespace testctl
