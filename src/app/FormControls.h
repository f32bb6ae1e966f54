#pragma once
// Which of the window's generated controls each part is handed: the one place that knows the
// form's layout besides the caption binding.

#include "display/ClassCTables.h"
#include "display/DisplayViews.h"
#include "testctl/TestSetup.h"

class QWidget;
namespace Ui {
class TKR5800form;
}

namespace app {

testctl::TestSetup::Controls testSetupControlsOf(Ui::TKR5800form& u);
display::DisplayControls displayControlsOf(QWidget* client, Ui::TKR5800form& u);
display::ClassCControls classCControlsOf(Ui::TKR5800form& u);

}  // namespace app
