#pragma once
// The link on virtual time and the fake port, with scripted dialogs and a recording host:
// what most link tests stand on.

#include "link/FakeLinkHost.h"
#include "link/SerialLink.h"
#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"
#include "support/ScriptedDialogs.h"

namespace testing_support {

struct LinkRig {
  platform::VirtualScheduler scheduler;
  platform::FakeComPort port{scheduler};
  ScriptedDialogs dialogs;
  platform::EventGuard guard{dialogs};
  FakeLinkHost host;
  seriallink::SerialLink link{port, scheduler, dialogs, guard, host.hosts()};
};

}  // namespace testing_support
