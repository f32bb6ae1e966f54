#pragma once
// The two flicker grids of the display area: StringGrid2, the voltage fluctuations (the
// screen lines the report builds at every block H), and StringGrid3, the flickermeter's Pst
// classifier and, for the 2-hour test, the Pst of each interval with Plt. Both are item
// views of fixed-pitch text; their headings are written once at start-up and never cleared.

#include "analyser/FlickerBlock.h"
#include "platform/LineText.h"

#include <QString>

#include <array>
#include <span>

class QTableWidget;

namespace display {

class FlickerTables {
public:
  static constexpr int kFontPixels = 13;
  static constexpr int kGrid2Rows = 20, kGrid3Rows = 23, kGrid3Columns = 2;

  FlickerTables(QTableWidget* StringGrid2, QTableWidget* StringGrid3);

  // Columns, rows, font and frame of both grids.
  void setGeometry();
  void writeHeadings();
  // Rows 1 to 19 from the screen lines 1 to 19.
  void fillStringGrid2(std::span<const QString> screenLines);
  // The classifier and Peak pu; with the 2-hour test also the intervals, Plt and the mark
  // " <" of the running interval, on a column rebuilt first so the mark shows once.
  void fillStringGrid3(const analyser::FlickerFieldTexts& fields, bool pltTest);
  // Every result row of both grids; the headings stay.
  void clear();

private:
  // What a result cell shows, shared with its item: a cell is set only when its text changes,
  // and a text that reads as before is not put together again.
  struct Shown {
    QString text;
    bool set = false;  // the cell has been given a text
  };
  // The cells one fill of a grid changes, announced together when it ends.
  class Changes;
  static void show(Changes& changes, Shown& shown, int row, int column, const QString& text);
  static void show(Changes& changes, Shown& shown, int row, int column, const platform::LineText& text);

  QTableWidget* grid2_;
  QTableWidget* grid3_;
  std::array<Shown, kGrid2Rows> shown2_;
  std::array<std::array<Shown, kGrid3Columns>, kGrid3Rows> shown3_;
};

}  // namespace display
