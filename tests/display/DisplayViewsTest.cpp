// The display views over their own controls, the link on the fake port and virtual time:
// for each option the controls shown and hidden, the data request and the graph placed.
#include "display/DisplayViews.h"

#include "controls/ChosenSettings.h"
#include "link/LinkRig.h"
#include "platform/RadioGroup.h"
#include "support/PaintCounter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <variant>

namespace {

using analyser::ClassCVariant;
using analyser::FlickerView;
using analyser::HarmonicsView;
using analyser::LimitsClass;
using display::kHistogramAt;
using display::kWaveformAt;

// Fixture giving the display views their own controls under one client widget. The link rig
// supplies link, port, scheduler and guard. Members are built in declaration order, so client
// comes before every control and the controls and model come before views, which is handed
// pointers to them.
struct DisplayViewsTest : ::testing::Test, testing_support::LinkRig {
  QWidget client;
  // Each control is made as a child of client, so Qt deletes it with client.
  template <class W>
  W* make() {
    return new W(&client);
  }
  // An index of -1 leaves the list with no current item. ComboBox1 starts this way, with no
  // standard chosen.
  QComboBox* list(const QStringList& items, int index) {
    auto* l = make<QComboBox>();
    l->addItems(items);
    l->setCurrentIndex(index);
    return l;
  }
  // The group starts on its first item.
  platform::RadioGroup* group(const QStringList& items) {
    auto* g = make<platform::RadioGroup>();
    g->setItems(items);
    g->setItemIndex(0);
    return g;
  }

  QFrame* Bevel1 = make<QFrame>();
  QFrame* Bevel10 = make<QFrame>();
  QComboBox* ComboBox1 = list({"Harmonics", "Flicker"}, -1);
  QComboBox* ComboBox3 = list({"A", "B", "C", "D"}, 0);
  QComboBox* ComboBox8 = list({"Standard", "<= 25W  by Harmonics", "<= 25W by Waveform"}, 0);
  platform::RadioGroup* RadioGroup1 = group({"Waveform", "Histogram", "Table"});
  platform::RadioGroup* RadioGroup2 =
      group({"Wave Form", "Voltage Fluctuations", "Flicker Tables", "Manual Switching"});
  QTableView* DrawGrid1 = make<QTableView>();
  QTableWidget* DrawGrid4 = make<QTableWidget>();
  QFrame* Panel8 = make<QFrame>();
  QFrame* Panel12 = make<QFrame>();
  // The manual switching grid is 13 rows by 9 columns and sits inside Panel12, not directly in
  // client.
  QTableWidget* StringGrid1 = new QTableWidget(13, 9, Panel12);
  QFrame* Panel16 = make<QFrame>();
  QTableWidget* StringGrid2 = make<QTableWidget>();
  QTableWidget* StringGrid3 = make<QTableWidget>();
  QCheckBox* CheckBox7 = make<QCheckBox>();
  QPushButton* Button10 = make<QPushButton>();
  QPushButton* Button11 = make<QPushButton>();
  QPushButton* Button12 = make<QPushButton>();
  QLabel* Label20 = make<QLabel>();
  QLabel* Label85 = make<QLabel>();
  QLabel* Label94 = make<QLabel>();

  analyser::MeasurementModel model;
  QImage tick, cross, fill;
  // The first brace holds the controls, the second the data and link the views work with, and last
  // comes the guard.
  display::DisplayViews views{
      {&client,   Bevel1,    Bevel10,  ComboBox1, ComboBox3,   ComboBox8, RadioGroup1, RadioGroup2,
       DrawGrid1, DrawGrid4, Panel8,   Panel12,   StringGrid1, Panel16,   StringGrid2, StringGrid3,
       CheckBox7, Button10,  Button11, Button12,  Label20,     Label85,   Label94},
      {model, link, scheduler, {tick, cross, fill}},
      guard};

  // The controls a view may show or hide, by name.
  std::map<std::string, QWidget*> area() const {
    // The eleven controls the cases check. std::map iterates them in name order.
    return {{"Panel8", Panel8},           {"DrawGrid1", DrawGrid1}, {"DrawGrid4", DrawGrid4},
            {"Panel12", Panel12},         {"Panel16", Panel16},     {"StringGrid2", StringGrid2},
            {"StringGrid3", StringGrid3}, {"CheckBox7", CheckBox7}, {"Button10", Button10},
            {"Button11", Button11},       {"Button12", Button12}};
  }

  // Sizes client as the window's client area and opens port 1 on the fake port marked connected.
  // It then drains what opening wrote, so each test's sent() sees only its own writes.
  DisplayViewsTest() {
    client.resize(1020, 693);
    port.addDevice(1);
    link.OpenComPort(1);
    link.Connected = true;
    port.takeWritten();
  }
  // Runs the queued tasks first, so requests waiting on the scheduler reach the port, then takes
  // and clears the written bytes.
  QByteArray sent() {
    scheduler.runPending();
    return port.takeWritten();
  }
};

// One option chosen on the display and what it must produce.
struct ViewCase {
  const char* name;
  int standard;                                   // ComboBox1
  std::variant<HarmonicsView, FlickerView> view;  // RadioGroup1 or RadioGroup2
  LimitsClass limitsClass;                        // ComboBox3
  ClassCVariant variant;                          // ComboBox8
  // The exact bytes the choice writes to the port.
  const char* request;
  std::vector<std::string> shown, hidden;  // the rest keeps its state
  std::optional<QPoint> graphAt;           // the graph placed, if any
};

// The histogram scale buttons, shown only with the histogram.
const std::vector<std::string> kScaleButtons{"Button10", "Button11", "Button12"};
// Returns a followed by b. a is taken by value, so the caller's vector is unchanged.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// For every option, and from both an all-shown and an all-hidden start, this checks the request
// sent, the time spent, the controls shown and hidden, and where the graph is placed.
TEST_F(DisplayViewsTest, EachViewShowsItsControlsSendsItsRequestAndPlacesItsGraph) {
  // The seven display-area controls that hold the other views' contents.
  const std::vector<std::string> seven{"Panel8",  "DrawGrid1",   "DrawGrid4",  "Panel12",
                                       "Panel16", "StringGrid2", "StringGrid3"};
  const ViewCase cases[] = {
      {"Waveform",
       0,
       HarmonicsView::Waveform,
       LimitsClass::A,
       ClassCVariant::Table2,
       "R:W;",
       {"CheckBox7"},
       plus(seven, kScaleButtons),
       kWaveformAt},
      {"Histogram", 0, HarmonicsView::Histogram, LimitsClass::A, ClassCVariant::Table2, "R:H;", kScaleButtons,
       plus(seven, {"CheckBox7"}), kHistogramAt},
      {"Table",
       0,
       HarmonicsView::Table,
       LimitsClass::A,
       ClassCVariant::Table2,
       "R:H;",
       {"DrawGrid1", "DrawGrid4"},
       plus({"CheckBox7", "Panel8", "Panel12", "StringGrid2", "StringGrid3"}, kScaleButtons),
       std::nullopt},
      {"Table, class C by harmonics",
       0,
       HarmonicsView::Table,
       LimitsClass::C,
       ClassCVariant::Table3,
       "R:H;",
       {"DrawGrid1", "DrawGrid4"},
       plus({"CheckBox7", "Panel8", "Panel12", "StringGrid2", "StringGrid3"}, kScaleButtons),
       std::nullopt},
      {"Table, class C by waveform",
       0,
       HarmonicsView::Table,
       LimitsClass::C,
       ClassCVariant::ByWaveform,
       "R:H;",
       {"Panel8", "DrawGrid4"},
       plus({"CheckBox7", "DrawGrid1", "Panel12", "StringGrid2", "StringGrid3"}, kScaleButtons),
       std::nullopt},
      {"Table, class D",
       0,
       HarmonicsView::Table,
       LimitsClass::D,
       ClassCVariant::ByWaveform,
       "R:H;",
       {"DrawGrid1", "DrawGrid4"},
       plus({"CheckBox7", "Panel8", "Panel12", "StringGrid2", "StringGrid3"}, kScaleButtons),
       std::nullopt},
      {"Histogram, no standard", -1, HarmonicsView::Histogram, LimitsClass::A, ClassCVariant::Table2, "R:H;",
       kScaleButtons, plus(seven, {"CheckBox7"}), std::nullopt},
      {"Wave Form",
       1,
       FlickerView::WaveForm,
       LimitsClass::A,
       ClassCVariant::Table2,
       "R:W;",
       {"CheckBox7"},
       {"DrawGrid1", "Panel12", "StringGrid2", "StringGrid3"},
       kWaveformAt},
      {"Voltage Fluctuations",
       1,
       FlickerView::VoltageFluctuations,
       LimitsClass::A,
       ClassCVariant::Table2,
       "R:F;",
       {"StringGrid2"},
       plus({"CheckBox7", "DrawGrid1", "Panel12", "StringGrid3"}, kScaleButtons),
       std::nullopt},
      {"Flicker Tables",
       1,
       FlickerView::FlickerTables,
       LimitsClass::A,
       ClassCVariant::Table2,
       "R:F;",
       {"StringGrid3"},
       plus({"CheckBox7", "DrawGrid1", "Panel12", "StringGrid2"}, kScaleButtons),
       std::nullopt},
      {"Manual Switching",
       1,
       FlickerView::ManualSwitching,
       LimitsClass::A,
       ClassCVariant::Table2,
       "R:F;",
       {"Panel12"},
       plus({"CheckBox7", "DrawGrid1", "StringGrid2", "StringGrid3"}, kScaleButtons),
       std::nullopt},
  };
  // if constexpr picks the group from the view's type. A HarmonicsView goes to RadioGroup1, a
  // FlickerView to RadioGroup2.
  const auto choose = [&](auto view) {
    if constexpr (std::is_same_v<decltype(view), HarmonicsView>) controls::chooseHarmonicsView(RadioGroup1, view);
    else controls::chooseFlickerView(RadioGroup2, view);
  };
  for (const ViewCase& c : cases) {
    for (const bool before : {true, false}) {  // every control shown first, then every one hidden
      SCOPED_TRACE(testing::Message() << c.name << (before ? ", all shown before" : ", all hidden before"));
      // Standard, limits class and class C variant are set before the view, because the controls
      // shown for Table depend on both of the latter.
      ComboBox1->setCurrentIndex(c.standard);
      ComboBox3->setCurrentIndex(analyser::indexOf(c.limitsClass));
      ComboBox8->setCurrentIndex(analyser::indexOf(c.variant));
      // decltype(view)::None is the None of the case's own enum, so each case starts from its own
      // group with no view chosen.
      std::visit([&](auto view) { choose(decltype(view)::None); }, c.view);  // the area blanked, nothing else
      // Controls named in neither list must keep this starting state, which is why both states are
      // run.
      for (const auto& [name, w] : area()) w->setVisible(before);
      // Drains whatever the None choice sent, so the check below sees only the new view's request.
      sent();
      // Marks a clear as pending, so choosing the view must do the blanking and the wait.
      views.setGraphClearPending();
      const auto start = scheduler.nowMs();

      std::visit(choose, c.view);
      EXPECT_EQ(sent(), QByteArray(c.request));
      // The clear ticks plus one tick for the request set the least virtual time that must pass.
      EXPECT_GE(scheduler.nowMs() - start, (display::DisplayViews::kClearTicks + 1) * platform::kTickMs)
          << "the blanking's three ticks and the request's one";
      EXPECT_FALSE(views.GraphClearPending());
      // Starts every control at its starting state, then applies the shown list and then the
      // hidden list over it.
      std::map<std::string, bool> expected;
      for (const auto& [name, w] : area()) expected[name] = before;
      for (const auto& name : c.shown) expected[name] = true;
      for (const auto& name : c.hidden) expected[name] = false;
      for (const auto& [name, w] : area()) EXPECT_EQ(!w->isHidden(), expected[name]) << name;
      const display::GraphBitmap* placed = views.placedGraph();
      // A graph is placed exactly when the case names a position.
      EXPECT_EQ(placed != nullptr, c.graphAt.has_value());
      if (placed && c.graphAt) {
        EXPECT_EQ(placed->at, *c.graphAt);
      }
    }
  }
}

// Choosing the option already chosen must send nothing, wait no time, redraw nothing and leave the
// controls as they are.
TEST_F(DisplayViewsTest, TheOptionAlreadyChosenChangesNothing) {
  ComboBox1->setCurrentIndex(0);
  controls::chooseHarmonicsView(RadioGroup1, HarmonicsView::Histogram);
  sent();
  // cacheKey changes whenever the image's data changes, so an equal key afterwards means no
  // redraw.
  const qint64 graph = views.graph().image.cacheKey();
  const auto start = scheduler.nowMs();
  // Panel16 is shown by hand. It stays shown only if the repeated choice did no view update.
  Panel16->show();
  controls::chooseHarmonicsView(RadioGroup1, HarmonicsView::Histogram);
  EXPECT_EQ(sent(), QByteArray());
  EXPECT_EQ(scheduler.nowMs(), start) << "no blanking";
  EXPECT_EQ(views.graph().image.cacheKey(), graph) << "no redraw";
  EXPECT_FALSE(Panel16->isHidden());
}

// Changing the group of the standard not chosen only records its index. Nothing is sent, no time
// passes and no control changes.
TEST_F(DisplayViewsTest, TheOtherStandardsOptionOnlyKeepsItsIndex) {
  const struct {
    int standard;
    platform::RadioGroup* group;
    int index;
  } cases[] = {
      {1, RadioGroup1, 2},  // a flicker configuration that stored the harmonics table
      {0, RadioGroup2, 1},  // and the other way round
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    ComboBox1->setCurrentIndex(c.standard);
    // Resets the group to its first item and drains any request, so the change below starts clean.
    c.group->setItemIndex(0);
    sent();
    for (const auto& [name, w] : area()) w->show();
    const auto start = scheduler.nowMs();
    c.group->setItemIndex(c.index);
    EXPECT_EQ(c.group->itemIndex(), c.index);
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_EQ(scheduler.nowMs(), start);
    for (const auto& [name, w] : area()) EXPECT_FALSE(w->isHidden()) << name;
  }
}

// Blanking advances exactly three ticks and clears the pending flag. It leaves a 540 by 300 image
// at the histogram position.
TEST_F(DisplayViewsTest, ClearingTheGraphBlanksTheWholeAreaAndWaits) {
  views.setGraphClearPending();
  const auto start = scheduler.nowMs();
  views.ClearGraphBitmap();
  EXPECT_EQ(scheduler.nowMs() - start, 3 * platform::kTickMs);
  EXPECT_FALSE(views.GraphClearPending());
  EXPECT_EQ(views.graph().at, kHistogramAt);
  EXPECT_EQ(views.graph().image.size(), QSize(540, 300));
}

// The end of a harmonics block redraws only the view shown: a new histogram image, or one refresh
// of the table's model, and nothing for the waveform.
TEST_F(DisplayViewsTest, TheEndOfAHarmonicsBlockRedrawsTheViewShown) {
  ComboBox1->setCurrentIndex(0);
  int tableRefreshes = 0;
  // Counts the table refreshes through its model's dataChanged signal.
  QObject::connect(DrawGrid1->model(), &QAbstractItemModel::dataChanged, [&] { ++tableRefreshes; });
  const struct {
    HarmonicsView view;
    bool histogram;
    int refreshes;
  } cases[] = {
      {HarmonicsView::Waveform, false, 0}, {HarmonicsView::Histogram, true, 0}, {HarmonicsView::Table, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(analyser::indexOf(c.view));
    controls::chooseHarmonicsView(RadioGroup1, c.view);
    tableRefreshes = 0;
    const qint64 before = views.graph().image.cacheKey();
    views.harmonicsBlockDone();
    EXPECT_EQ(views.graph().image.cacheKey() != before, c.histogram);
    if (c.histogram) {
      EXPECT_EQ(views.graph().at, kHistogramAt);
    }
    EXPECT_EQ(tableRefreshes, c.refreshes);
  }
}

// Drawing a waveform with no standard chosen places nothing. Choosing the harmonics standard then
// places the waveform graph.
TEST_F(DisplayViewsTest, NothingIsPlacedBeforeTheFirstGraphOrWithoutAStandard) {
  EXPECT_EQ(views.placedGraph(), nullptr);
  views.DrawWaveformGraph();
  EXPECT_EQ(views.placedGraph(), nullptr) << "no standard";
  ComboBox1->setCurrentIndex(0);
  ASSERT_NE(views.placedGraph(), nullptr);
  EXPECT_EQ(views.placedGraph()->at, kWaveformAt);
}

// The total harmonic current labels show under standard 0 only. Choosing no standard (-1) leaves
// them as they were: hidden after 1, still shown after 0.
TEST_F(DisplayViewsTest, TheTotalHarmonicCurrentShowsForTheHarmonicsStandardOnly) {
  const struct {
    int standard;
    bool shown;
  } steps[] = {{1, false}, {-1, false}, {0, true}, {-1, true}, {1, false}};
  for (const auto& s : steps) {
    ComboBox1->setCurrentIndex(s.standard);
    for (QLabel* label : {Label20, Label85, Label94}) EXPECT_EQ(!label->isHidden(), s.shown) << s.standard;
  }
}

// With range code "B", Button10 turns auto scale off at index 12. Button11 gives 11, and Button12
// turns auto scale back on. setHistogramAutoScale restores it after a manual choice.
TEST_F(DisplayViewsTest, ScaleButtonsSetTheHistogramsScaleForTheNextDrawing) {
  model.CurrentRangeCode = "B";
  Button10->click();
  EXPECT_FALSE(views.scale().HistogramAutoScale);
  EXPECT_EQ(views.scale().HistogramScaleIndex, 12);
  Button11->click();
  EXPECT_EQ(views.scale().HistogramScaleIndex, 11);
  Button12->click();
  EXPECT_TRUE(views.scale().HistogramAutoScale);
  Button11->click();
  views.setHistogramAutoScale();
  EXPECT_TRUE(views.scale().HistogramAutoScale);
}

// Parking clears the current cell and the selection of both grids. Start-up then returns to the
// waveform view, requests it and places its graph.
TEST_F(DisplayViewsTest, StartUpShowsTheWaveformViewAndParksTheGridSelections) {
  ComboBox1->setCurrentIndex(0);
  controls::chooseHarmonicsView(RadioGroup1, HarmonicsView::Table);
  for (const auto& [name, w] : area()) w->show();
  // Gives DrawGrid1 a current cell, and StringGrid2 a current and selected cell, so the park has
  // something to clear.
  DrawGrid1->setCurrentIndex(DrawGrid1->model()->index(3, 3));
  StringGrid2->setRowCount(3);
  StringGrid2->setColumnCount(1);
  StringGrid2->setCurrentCell(2, 0);
  views.parkGridSelections();
  EXPECT_FALSE(DrawGrid1->currentIndex().isValid());
  EXPECT_FALSE(StringGrid2->currentIndex().isValid());
  EXPECT_TRUE(StringGrid2->selectedItems().isEmpty());
  sent();
  views.startUpDisplay();
  EXPECT_EQ(controls::chosenHarmonicsView(RadioGroup1), HarmonicsView::Waveform);
  EXPECT_EQ(sent(), QByteArray("R:W;"));
  for (QWidget* hidden : std::initializer_list<QWidget*>{DrawGrid1, StringGrid2, StringGrid3, Button10})
    EXPECT_TRUE(hidden->isHidden());
  EXPECT_FALSE(CheckBox7->isHidden());
  ASSERT_NE(views.placedGraph(), nullptr);
  EXPECT_EQ(views.placedGraph()->at, kWaveformAt);
}

// These positions and the manual switching grid's headers come from the views' constructor alone.
// Column 4 is a 4-pixel spacer with no header item.
TEST_F(DisplayViewsTest, TheGeometryIsSetOnceWhenTheWindowIsBuilt) {
  EXPECT_TRUE(Panel16->isHidden());
  EXPECT_EQ(StringGrid1->geometry(), QRect(73, 20, 416, 256));
  EXPECT_EQ(StringGrid1->columnWidth(4), 4);
  EXPECT_EQ(StringGrid1->item(0, 1)->text(), QString(" Time"));
  EXPECT_EQ(StringGrid1->item(0, 8)->text(), QString("Status"));
  EXPECT_EQ(StringGrid1->item(0, 4), nullptr);
  EXPECT_EQ(StringGrid2->pos(), QPoint(500, 12));
  EXPECT_EQ(StringGrid3->pos(), QPoint(500, 12));
  EXPECT_EQ(Panel12->pos(), QPoint(444, 2));
  EXPECT_EQ(DrawGrid1->y(), 12);
}

// The placed graph shows through where no grid covers it, and disappears under a grid shown over
// it or when the view places no graph.
TEST_F(DisplayViewsTest, TheGraphAreaPaintsThePlacedGraphUnderTheGridsShownOverIt) {
  ComboBox1->setCurrentIndex(0);
  for (const auto& [name, w] : area()) w->hide();
  DrawGrid1->setGeometry(452, 12, 544, 360);
  views.DrawWaveformGraph();
  // A patch of the graph where the grid, when shown, has cells (a single pixel may happen to
  // be the colour of a glyph's pixel drawn over it).
  const QRect patch(kWaveformAt + QPoint(190, 140), QSize(40, 30));
  const QImage graphPatch =
      views.graph().image.copy(patch.translated(-kWaveformAt)).convertToFormat(QImage::Format_RGB32);
  // Grabs the client as the window shows it and crops the same patch.
  const auto shown = [&] { return client.grab().toImage().copy(patch).convertToFormat(QImage::Format_RGB32); };
  EXPECT_EQ(shown(), graphPatch);
  DrawGrid1->show();  // a grid shown covers the graph
  EXPECT_NE(shown(), graphPatch);
  DrawGrid1->hide();
  // Choosing the table shows DrawGrid1, so it is hidden again. The patch still differs because no
  // graph is placed.
  controls::chooseHarmonicsView(RadioGroup1, HarmonicsView::Table);  // the table view places no graph
  DrawGrid1->hide();
  EXPECT_NE(shown(), graphPatch);
}

using testing_support::PaintCounter;

// Each redraw in place must repaint the graph area at least once, and must not repaint client,
// Bevel1 or Bevel10 under it.
TEST_F(DisplayViewsTest, ANewGraphInItsPlaceRepaintsOnlyItselfNotTheFramesOrTheWindowUnderIt) {
  Bevel1->setGeometry(444, 22, 562, 363);  // the window's frames, under both graph places
  Bevel10->setGeometry(448, 10, 554, 372);
  ComboBox1->setCurrentIndex(0);
  client.show();
  const struct {
    HarmonicsView view;
    const char* name;
    std::function<void()> redraw;
  } cases[] = {
      {HarmonicsView::Waveform, "new samples",
       [&] {
         // Every sample moves 10 away from the old value of sample 1, with uint8 wraparound, so
         // the new drawing differs from the old one.
         model.VoltageWaveform.fill(std::uint8_t(model.VoltageWaveform[1] + 10));
         views.DrawWaveformGraph();
       }},
      {HarmonicsView::Histogram, "a new scale",
       [&] {
         // A new scale takes effect at the next block's drawing, so the block end is called after
         // the click.
         Button10->click();
         views.harmonicsBlockDone();
       }},
      {HarmonicsView::Histogram, "blanked", [&] { views.ClearGraphBitmap(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Going through None makes the case's view a new choice, so its graph is drawn before the
    // counters go in.
    controls::chooseHarmonicsView(RadioGroup1, HarmonicsView::None);
    controls::chooseHarmonicsView(RadioGroup1, c.view);  // its graph drawn anew
    for (const auto& [name, w] : area()) w->hide();
    // Flushes the paints the choice queued, so the counters see only what the redraw causes.
    QCoreApplication::processEvents();
    PaintCounter window, frame1, frame10, graph;
    client.installEventFilter(&window);
    Bevel1->installEventFilter(&frame1);
    Bevel10->installEventFilter(&frame10);
    views.area().installEventFilter(&graph);
    const qint64 before = views.graph().image.cacheKey();
    const QPoint at = views.graph().at;
    c.redraw();
    // Without a new image at the same point the paint counts would prove nothing, hence ASSERT.
    ASSERT_NE(views.graph().image.cacheKey(), before);
    ASSERT_EQ(views.graph().at, at);
    QCoreApplication::processEvents();
    EXPECT_GE(graph.paints, 1);
    EXPECT_EQ(window.paints + frame1.paints + frame10.paints, 0) << "nothing under the graph is repainted";
  }
}

// After each step the window must look exactly like what lies under the graph with the placed
// graph drawn over it. The graph area must also be hidden when nothing is placed, and match the
// graph's rectangle otherwise.
TEST_F(DisplayViewsTest, TheWindowShowsThePlacedGraphOverTheFramesThroughViewScaleAndStandardChanges) {
  Bevel1->setGeometry(444, 22, 562, 363);
  Bevel10->setGeometry(448, 10, 554, 372);
  for (const auto& [name, w] : area()) w->hide();
  // What lies under the graph, with the placed graph drawn over it.
  const auto expected = [&] {
    QWidget& graph = views.area();
    const bool hidden = graph.isHidden();
    graph.hide();
    QImage look = client.grab().toImage().convertToFormat(QImage::Format_RGB32);
    graph.setHidden(hidden);
    if (const display::GraphBitmap* placed = views.placedGraph()) QPainter(&look).drawImage(placed->at, placed->image);
    return look;
  };
  const struct {
    const char* name;
    std::function<void()> step;
  } steps[] = {
      {"harmonics, waveform", [&] { ComboBox1->setCurrentIndex(0); }},
      {"histogram", [&] { controls::chooseHarmonicsView(RadioGroup1, HarmonicsView::Histogram); }},
      {"scale up", [&] { Button10->click(), views.harmonicsBlockDone(); }},
      {"blanked", [&] { views.ClearGraphBitmap(); }},
      {"waveform after the wider histogram",
       [&] { controls::chooseHarmonicsView(RadioGroup1, HarmonicsView::Waveform); }},
      {"table", [&] { controls::chooseHarmonicsView(RadioGroup1, HarmonicsView::Table); }},
      {"flicker, wave form", [&] { ComboBox1->setCurrentIndex(1); }},
      {"voltage fluctuations", [&] { controls::chooseFlickerView(RadioGroup2, FlickerView::VoltageFluctuations); }},
      {"wave form again", [&] { controls::chooseFlickerView(RadioGroup2, FlickerView::WaveForm); }},
      {"no standard", [&] { ComboBox1->setCurrentIndex(-1); }},
      {"harmonics again", [&] { ComboBox1->setCurrentIndex(0); }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.step();
    for (const auto& [name, w] : area()) w->hide();
    EXPECT_EQ(client.grab().toImage().convertToFormat(QImage::Format_RGB32), expected());
    // Opaque: shown, it covers its whole rectangle, so it must be hidden with nothing to show.
    const display::GraphBitmap* placed = views.placedGraph();
    // The graph area is opaque, so a shown area with no graph would cover the frames under it.
    EXPECT_EQ(views.area().isHidden(), placed == nullptr);
    if (placed) {
      EXPECT_EQ(views.area().geometry(), QRect(placed->at, placed->image.size()));
    }
  }
}

// The manual switching grid squeezes a text wider than its cell into it, so a d(max) keeps its
// last digits; a text that fits paints as Qt's standard delegate paints it.
TEST_F(DisplayViewsTest, TheManualSwitchingGridSqueezesATextWiderThanItsCell) {
  StringGrid1->show();
  // Puts text into cell (1,2) and grabs the grid, optionally with a plain delegate swapped in. It
  // then restores the grid's own delegate and crops the cell, offset by the viewport's position.
  const auto cellWith = [&](const QString& text, bool standard) {
    StringGrid1->setItem(1, 2, new QTableWidgetItem(text));  // the first d(max) column
    QAbstractItemDelegate* kept = StringGrid1->itemDelegate();
    QStyledItemDelegate plain;
    if (standard) StringGrid1->setItemDelegate(&plain);
    const QImage all = StringGrid1->grab().toImage();
    StringGrid1->setItemDelegate(kept);
    const QRect cell = StringGrid1->visualRect(StringGrid1->model()->index(1, 2));
    return all.copy(cell.translated(StringGrid1->viewport()->geometry().topLeft()));
  };
  EXPECT_EQ(cellWith("0.52", false), cellWith("0.52", true)) << "a text that fits";
  // The plain delegate draws these two texts alike, so the checks below show that only the grid's
  // own delegate keeps the last digit.
  ASSERT_EQ(cellWith("12345.6789", true), cellWith("12345.6781", true)) << "the standard delegate cuts it";
  EXPECT_NE(cellWith("12345.6789", false), cellWith("12345.6781", false)) << "its last digit shows";
  // A change in the first digit shows as well, so squeezing keeps the whole text rather than
  // dropping its start.
  EXPECT_NE(cellWith("12345.6789", false), cellWith("92345.6789", false)) << "so does its first";
}
