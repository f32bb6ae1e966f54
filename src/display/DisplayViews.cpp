/*
 * Drives the display area and its views. The constructor places the widgets, creates the GraphArea
 * over the client area, and routes both option groups and the three scale buttons through the
 * event guard. Choosing a view blanks the graph, shows and hides that view's controls, sends the
 * analyser the request the view needs, and draws a graph where the view has one. Each image placed
 * is kept in graph_, and the area is told to follow. placedGraph then decides, from the standard
 * and the option chosen, whether that image is painted. The block-end calls refresh only the view
 * currently chosen.
 */
#include "display/DisplayViews.h"

#include "controls/ChosenSettings.h"
#include "display/GraphScales.h"
#include "display/SqueezedTextDelegate.h"
#include "link/AnalyserCommand.h"
#include "platform/FixedPitchFont.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <array>
#include <initializer_list>

namespace display {

using analyser::FlickerView;
using analyser::HarmonicsView;
using analyser::Standard;
namespace cmd = seriallink::commands;

namespace {

void setVisible(std::initializer_list<QWidget*> widgets, bool visible) {
  for (QWidget* w : widgets) w->setVisible(visible);
}

// The manual switching grid: its columns and the headings of row 0 (column 4 is a gap).
constexpr std::array<int, 9> kStringGrid1Widths{25, 70, 55, 50, 4, 25, 70, 55, 50};
// The heading is indexed by col % 5, so columns 5 to 8 repeat the headings of 0 to 3, and gap
// column 4 gets none. For example, column 6 takes index 1, " Time".
constexpr std::array<const char*, 4> kStringGrid1Headings{"No.", " Time", "d(max)", "Status"};
constexpr int kStringGrid1RowHeight = 19;  // 13 rows in its 256 pixels
constexpr int kStringGrid1FontPixels = 12;

}  // namespace

DisplayViews::DisplayViews(DisplayControls controls, Parts parts, const platform::EventGuard& guard)
    : ui_(controls),
      parts_(parts),
      area_(new GraphArea(controls.client, *this)),
      table_(controls.DrawGrid1, parts.model, parts.marks),
      flicker_(controls.StringGrid2, controls.StringGrid3) {
  // Lowering puts both frames under their siblings, so the area drawn later lies on top of them.
  ui_.Bevel10->lower();
  ui_.Bevel1->lower();
  setGeometry();
  // The destructor clears these callbacks, because the option groups outlive this object.
  ui_.RadioGroup1->onClick = guard.wrap([this] { RadioGroup1Click(); });
  ui_.RadioGroup2->onClick = guard.wrap([this] { RadioGroup2Click(); });
  const std::pair<QPushButton*, void (DisplayViews::*)()> buttons[] = {{ui_.Button10, &DisplayViews::Button10Click},
                                                                       {ui_.Button11, &DisplayViews::Button11Click},
                                                                       {ui_.Button12, &DisplayViews::Button12Click}};
  // The handler is copied into the lambda: the buttons array is local and is gone once the
  // constructor returns.
  for (const auto& [button, handler] : buttons)
    QObject::connect(button, &QPushButton::clicked, button, guard.wrap([this, h = handler](bool) { (this->*h)(); }));
  // The total harmonic current and the graph follow the standard wherever it is changed from.
  standardChanged_ = QObject::connect(ui_.ComboBox1, &QComboBox::currentIndexChanged, ui_.ComboBox1, [this] {
    showTotalHarmonics();
    // This passes false, the same flag place passes for an image that has not changed.
    area_->follow(false);
  });
}

// Every path back into this object is cut before it goes: the signal, the area that was given
// *this, and both option callbacks.
DisplayViews::~DisplayViews() {
  QObject::disconnect(standardChanged_);
  area_->detach();
  area_->hide();  // it would have nothing to paint
  ui_.RadioGroup1->onClick = nullptr;
  ui_.RadioGroup2->onClick = nullptr;
}

void DisplayViews::setGeometry() {
  ui_.Panel16->hide();
  QTableWidget* grid1 = ui_.StringGrid1;
  grid1->setGeometry(73, 20, 416, 256);
  grid1->horizontalHeader()->hide();
  grid1->verticalHeader()->hide();
  // A minimum section size of 0 stops the header from widening the 4-pixel gap column or the
  // 19-pixel rows to its default minimum.
  grid1->horizontalHeader()->setMinimumSectionSize(0);
  grid1->verticalHeader()->setMinimumSectionSize(0);
  grid1->verticalHeader()->setDefaultSectionSize(kStringGrid1RowHeight);
  grid1->setFont(platform::fixedPitchFont(QString::fromLatin1(platform::kLayoutFamily), kStringGrid1FontPixels));
  grid1->setTextElideMode(Qt::ElideNone);
  // The delegate is parented to grid1, so it is deleted with the grid.
  grid1->setItemDelegate(new SqueezedTextDelegate(grid1));
  grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int col = 0; col < int(kStringGrid1Widths.size()); ++col) {
    grid1->setColumnWidth(col, kStringGrid1Widths[std::size_t(col)]);
    if (col == 4) continue;
    const char* heading = kStringGrid1Headings[std::size_t(col % 5)];
    grid1->setItem(0, col, new QTableWidgetItem(QString::fromLatin1(heading)));
  }
  table_.setGeometry();
  flicker_.setGeometry();
  ui_.StringGrid2->move(500, 12);
  ui_.StringGrid3->move(500, 12);
  ui_.Panel12->move(444, 2);
}

Standard DisplayViews::standard() const { return controls::chosenStandard(ui_.ComboBox1); }

void DisplayViews::RadioGroup1Click() {
  // Under the flicker standard the flicker views own the area and the analyser's stream: the
  // harmonics option only keeps its index (a configuration load sets it).
  if (standard() == Standard::Flicker) return;
  auto& u = ui_;
  graphClearPending_ = true;
  // ClearGraphBitmap places a blank graph and resets graphClearPending_ to false.
  ClearGraphBitmap();
  // Every view that is handled sends its own request: Waveform asks for waveforms, while Histogram
  // and Table ask for harmonics. None changes nothing beyond the blank graph.
  switch (controls::chosenHarmonicsView(u.RadioGroup1)) {
    case HarmonicsView::Waveform:
      u.Panel8->hide();
      u.CheckBox7->show();
      ShowScaleButtons(false);
      parts_.link.SendCommand(cmd::RequestWaveforms);
      setVisible({u.DrawGrid1, u.DrawGrid4, u.Panel12, u.Panel16, u.StringGrid2, u.StringGrid3}, false);
      DrawWaveformGraph();
      break;
    case HarmonicsView::Histogram:
      setVisible({u.Panel8, u.CheckBox7}, false);
      ShowScaleButtons(true);
      parts_.link.SendCommand(cmd::RequestHarmonics);
      setVisible({u.DrawGrid1, u.DrawGrid4, u.Panel12, u.Panel16, u.StringGrid2, u.StringGrid3}, false);
      DrawHarmonicsHistogram();
      break;
    case HarmonicsView::Table: {
      u.CheckBox7->hide();
      ShowScaleButtons(false);
      parts_.link.SendCommand(cmd::RequestHarmonics);
      setVisible({u.DrawGrid1, u.DrawGrid4}, true);
      // DrawGrid1 and DrawGrid4 are shown first. For class C with the "<= 25W by Waveform"
      // variant, Panel8 (which holds DrawGrid4) appears and DrawGrid1 is hidden again.
      const bool classC = controls::classCTableShown(HarmonicsView::Table, u.ComboBox3, u.ComboBox8);
      u.Panel8->setVisible(classC);
      if (classC) u.DrawGrid1->hide();
      setVisible({u.Panel12, u.StringGrid2, u.StringGrid3}, false);
      break;
    }
    case HarmonicsView::None: break;
  }
}

void DisplayViews::RadioGroup2Click() {
  // The mirror of the rule above: under the harmonics standard the flicker option only keeps
  // its index.
  if (standard() == Standard::Harmonics) return;
  auto& u = ui_;
  graphClearPending_ = true;
  ClearGraphBitmap();
  const FlickerView view = controls::chosenFlickerView(u.RadioGroup2);
  switch (view) {
    case FlickerView::WaveForm:
      u.CheckBox7->show();
      parts_.link.SendCommand(cmd::RequestWaveforms);
      setVisible({u.DrawGrid1, u.Panel12, u.StringGrid2, u.StringGrid3}, false);
      DrawWaveformGraph();
      break;
    // The three views share one branch, and each of StringGrid2, StringGrid3 and Panel12 is shown
    // only for its own view. For example, ManualSwitching shows Panel12 alone.
    case FlickerView::VoltageFluctuations:
    case FlickerView::FlickerTables:
    case FlickerView::ManualSwitching:
      ShowScaleButtons(false);
      u.CheckBox7->hide();
      parts_.link.SendCommand(cmd::RequestFlicker);
      u.DrawGrid1->hide();
      u.StringGrid2->setVisible(view == FlickerView::VoltageFluctuations);
      u.StringGrid3->setVisible(view == FlickerView::FlickerTables);
      u.Panel12->setVisible(view == FlickerView::ManualSwitching);
      break;
    case FlickerView::None: break;
  }
}

void DisplayViews::ShowScaleButtons(bool visible) { setVisible({ui_.Button10, ui_.Button11, ui_.Button12}, visible); }

void DisplayViews::place(QImage image, QPoint at) {
  // A graph that comes out as it was costs no paint. The area follows even then: the option
  // chosen, which decides whether a graph shows at all, may have changed before this call.
  const bool unchanged = at == graph_.at && image == graph_.image;
  graph_ = {std::move(image), at};
  area_->follow(!unchanged);
}

void DisplayViews::setHarmonicsView(HarmonicsView view) { controls::chooseHarmonicsView(ui_.RadioGroup1, view); }

void DisplayViews::setFlickerView(FlickerView view) { controls::chooseFlickerView(ui_.RadioGroup2, view); }

void DisplayViews::ClearGraphBitmap() {
  place(blankGraph(), kHistogramAt);  // the histogram's place holds the waveform's
  graphClearPending_ = false;
  // The scheduler is asked to wait kClearTicks (3) ticks after the blank is placed.
  parts_.scheduler.waitTicks(kClearTicks);
}

void DisplayViews::DrawWaveformGraph() {
  // Join Dots is read at draw time, so a change to it shows on the next draw.
  place(display::DrawWaveformGraph(parts_.model, ui_.CheckBox7->isChecked()), kWaveformAt);
}

void DisplayViews::DrawHarmonicsHistogram() {
  place(display::DrawHarmonicsHistogram(parts_.model, scale_), kHistogramAt);
}

void DisplayViews::harmonicsBlockDone() {
  // Only Histogram and Table redraw per block: the histogram from the model with the current
  // scale, the table through its own refresh.
  switch (controls::chosenHarmonicsView(ui_.RadioGroup1)) {
    case HarmonicsView::Histogram: DrawHarmonicsHistogram(); break;
    case HarmonicsView::Table: table_.refresh(); break;
    case HarmonicsView::Waveform:
    case HarmonicsView::None: break;
  }
}

// Only the two grid views use the block. With pltTest false, fillStringGrid3 leaves the interval
// column holding what it had.
void DisplayViews::flickerBlockDone(std::span<const QString> screenLines, bool pltTest) {
  switch (controls::chosenFlickerView(ui_.RadioGroup2)) {
    case FlickerView::VoltageFluctuations:
      // The standard may have been applied again while this block waited: blank the area first.
      if (graphClearPending_) ClearGraphBitmap();
      flicker_.fillStringGrid2(screenLines);
      break;
    case FlickerView::FlickerTables: flicker_.fillStringGrid3(parts_.model.FlickerFields, pltTest); break;
    case FlickerView::WaveForm:
    case FlickerView::ManualSwitching:
    case FlickerView::None: break;
  }
}

void DisplayViews::showWaveformControls() {
  ui_.CheckBox7->show();
  // The class C panel belongs to the harmonics Table view alone; a change of standard that
  // keeps the flicker option already chosen runs no view handler to hide it.
  setVisible({ui_.DrawGrid1, ui_.StringGrid2, ui_.StringGrid3, ui_.Panel12, ui_.Panel8}, false);
}

void DisplayViews::parkGridSelections() {
  table_.parkSelection();
  // Clearing the selection alone still leaves a current cell. Setting an invalid index with
  // NoUpdate removes it without selecting anything.
  for (QTableWidget* grid : {ui_.StringGrid1, ui_.StringGrid2, ui_.StringGrid3}) {
    grid->clearSelection();
    grid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
}

void DisplayViews::startUpDisplay() {
  // After choosing Waveform, the controls are set here directly and its first graph is drawn.
  controls::chooseHarmonicsView(ui_.RadioGroup1, HarmonicsView::Waveform);
  ui_.DrawGrid1->hide();
  ui_.CheckBox7->show();
  ShowScaleButtons(false);
  setVisible({ui_.StringGrid2, ui_.StringGrid3}, false);
  DrawWaveformGraph();
}

// The scale step takes only the first character of the model's current range code.
void DisplayViews::Button10Click() { scale_.Button10Click(firstCharacter(parts_.model.CurrentRangeCode)); }

void DisplayViews::Button11Click() { scale_.Button11Click(firstCharacter(parts_.model.CurrentRangeCode)); }

void DisplayViews::showTotalHarmonics() {
  const Standard s = standard();
  // Standard::None leaves the three labels as they are; otherwise they show under Harmonics and
  // hide under Flicker.
  if (s == Standard::None) return;
  setVisible({ui_.Label20, ui_.Label85, ui_.Label94}, s == Standard::Harmonics);
}

const GraphBitmap* DisplayViews::placedGraph() const {
  // Table, the flicker grid views and None give nullptr, so the area paints nothing behind those
  // views.
  if (graph_.image.isNull()) return nullptr;
  switch (standard()) {
    case Standard::Harmonics: {
      const HarmonicsView view = controls::chosenHarmonicsView(ui_.RadioGroup1);
      return view == HarmonicsView::Waveform || view == HarmonicsView::Histogram ? &graph_ : nullptr;
    }
    case Standard::Flicker:
      return controls::chosenFlickerView(ui_.RadioGroup2) == FlickerView::WaveForm ? &graph_ : nullptr;
    case Standard::None: break;
  }
  return nullptr;
}

}  // namespace display
