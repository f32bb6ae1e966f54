#pragma once
// The display area and its views. Two option groups choose what the area shows: RadioGroup1
// for the harmonics standard (Waveform, Histogram, Table) and RadioGroup2 for the flicker
// standard (Wave Form, Voltage Fluctuations, Flicker Tables, Manual Switching). Choosing a
// view blanks the graph, shows and hides the area's controls, sends the data request the
// view needs and draws its graph. The graph image is kept with its place (GraphBitmap) and
// shown by GraphArea, which follows each placing and change of standard, in the views that
// have a graph. The area's geometry is set once, when the window is built.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "analyser/Standard.h"
#include "display/FlickerTables.h"
#include "display/GraphArea.h"
#include "display/Graphs.h"
#include "display/HarmonicsTable.h"
#include "link/SerialLink.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"

#include <QMetaObject>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QWidget;
namespace platform {
class RadioGroup;
}

namespace display {

struct DisplayControls {
  QWidget* client;                    // the window's client area, which holds the display area
  QWidget* Bevel1;                    // the area's two frames, under the graph: the graph is
  QWidget* Bevel10;                   // drawn over them as it arrives
  QComboBox* ComboBox1;               // standard
  QComboBox* ComboBox3;               // class: "C" with...
  QComboBox* ComboBox8;               // ...variant "<= 25W by Waveform" shows the class C tables
  platform::RadioGroup* RadioGroup1;  // harmonics display option
  platform::RadioGroup* RadioGroup2;  // flicker display option
  QTableView* DrawGrid1;              // harmonics table
  QWidget* DrawGrid4;                 // class C phase angles, inside Panel8
  QWidget* Panel8;                    // class C tables
  QWidget* Panel12;                   // manual switching results...
  QTableWidget* StringGrid1;          // ...and their grid
  QWidget* Panel16;                   // conduction angles, never shown
  QTableWidget* StringGrid2;          // voltage fluctuations
  QTableWidget* StringGrid3;          // flicker tables
  QCheckBox* CheckBox7;               // Join Dots
  QPushButton* Button10;              // Scale Up
  QPushButton* Button11;              // Scale Down
  QPushButton* Button12;              // Auto-set Scale
  QLabel* Label20;                    // the total harmonic current: caption...
  QLabel* Label85;                    // ...value...
  QLabel* Label94;                    // ...and unit, for the harmonics standard only
};

class DisplayViews final : public analyser::Display {
public:
  static constexpr int kClearTicks = 3;

  struct Parts {
    analyser::MeasurementModel& model;
    seriallink::SerialLink& link;
    platform::Scheduler& scheduler;
    MarkPictures marks;
  };

  DisplayViews(DisplayControls controls, Parts parts, const platform::EventGuard& guard);
  // The controls outlive us when the window closes: they must not call back.
  ~DisplayViews() override;
  DisplayViews(const DisplayViews&) = delete;
  DisplayViews& operator=(const DisplayViews&) = delete;

  void RadioGroup1Click();
  void RadioGroup2Click();

  // analyser::Display
  void setHarmonicsView(analyser::HarmonicsView view) override;
  void setFlickerView(analyser::FlickerView view) override;
  bool GraphClearPending() const override { return graphClearPending_; }
  void setGraphClearPending() override { graphClearPending_ = true; }
  void ClearGraphBitmap() override;
  // Draws a graph from the model and places it.
  void DrawWaveformGraph() override;
  void showWaveformControls() override;
  void ShowScaleButtons(bool visible) override;
  void setHistogramAutoScale() override { scale_.HistogramAutoScale = true; }

  void DrawHarmonicsHistogram();

  // The end of each harmonics block: the view shown follows it.
  void harmonicsBlockDone();
  // The end of each flicker block: the flicker grid shown is filled, from the screen lines or
  // the block's fields; pltTest: the 2-hour Plt test is ticked.
  void flickerBlockDone(std::span<const QString> screenLines, bool pltTest);
  // The flicker grids' share of clearing the result grids; their headings, written at start-up.
  void clearFlickerTables() { flicker_.clear(); }
  void writeFlickerHeadings() { flicker_.writeHeadings(); }
  // Start-up's steps: no grid cell selected; later the waveform view and its first graph.
  void parkGridSelections();
  void startUpDisplay();

  // The histogram's scale buttons.
  void Button10Click();
  void Button11Click();
  void Button12Click() { scale_.Button12Click(); }

  const GraphBitmap& graph() const { return graph_; }
  const HistogramScale& scale() const { return scale_; }
  HarmonicsTable& table() { return table_; }
  FlickerTables& flicker() { return flicker_; }
  GraphArea& area() { return *area_; }
  // What the graph area paints now: the last graph in a view that has one, else nothing.
  const GraphBitmap* placedGraph() const;

private:
  void setGeometry();
  void showTotalHarmonics();
  void place(QImage image, QPoint at);
  analyser::Standard standard() const;

  DisplayControls ui_;
  Parts parts_;
  GraphArea* area_;
  HarmonicsTable table_;
  FlickerTables flicker_;
  GraphBitmap graph_;
  HistogramScale scale_;
  bool graphClearPending_ = false;
  QMetaObject::Connection standardChanged_;
};

}  // namespace display
