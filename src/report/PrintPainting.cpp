#include "report/PrintPainting.h"

#include "report/PrintPage.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace report {
namespace {

QSize pageOf(const QPainter& painter) { return {painter.device()->width(), painter.device()->height()}; }

PrintPage pageModel(const QPainter& painter, const ReportFont& font, int topUnits, double fontScale,
                    double faceHeight = 0) {
  const QSize page = pageOf(painter);
  return printPageModel(page.width(), page.height(), painter.device()->logicalDpiY(), font.size, topUnits, fontScale,
                        faceHeight);
}

qreal widest(const QFont& font, const QPaintDevice* device, const QStringList& lines) {
  const QFontMetricsF metrics(font, device);
  qreal width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  return width;
}

// Sets the painter up for the print-out's text and gives the page model it is laid out by:
// the report font, shrunk when the widest line would not fit the column, but never below the
// smallest report size: one overlong line must not make the whole page unreadable.
PrintPage setUpText(QPainter& painter, const ReportFont& chosen, const QStringList& lines, int topUnits) {
  const int points = reportQFont(chosen).pointSize();
  const ReportFont font{chosen.name, points, chosen.color};
  const PrintPage page = pageModel(painter, font, topUnits, 1.0);
  QFont face = reportQFont(font);
  const double smallest = double(kSmallestReportPoints) / points;
  double scale = 1.0;
  // Glyph widths do not scale exactly with the size: measure again until it fits.
  for (int tries = 0; tries < 8 && scale > smallest; ++tries) {
    const qreal width = widest(face, painter.device(), lines);
    if (width <= page.TextWidth) break;
    scale = std::max(smallest, scale * 0.995 * page.TextWidth / width);
    face.setPointSizeF(points * scale);
  }
  painter.setFont(face);
  painter.setPen(reportFontColour(font));
  return pageModel(painter, font, topUnits, scale, QFontMetricsF(face, painter.device()).height());
}

// A line still too wide at the smallest size is cut at the page's right edge.
void drawLine(QPainter& painter, const PrintPage& page, int top, const QString& line) {
  if (line.isEmpty()) return;
  const QFontMetricsF metrics(painter.font(), painter.device());
  const qreal room = page.PageWidth - page.PrintLeft;
  qsizetype fits = line.size();
  if (metrics.horizontalAdvance(line) > room) {
    qsizetype low = 0;
    while (low < fits) {  // the longest start of the line that fits
      const qsizetype mid = (low + fits + 1) / 2;
      if (metrics.horizontalAdvance(line.left(mid)) <= room) low = mid;
      else fits = mid - 1;
    }
  }
  painter.drawText(QPointF(page.PrintLeft, top + metrics.ascent()), line.left(fits));
}

}  // namespace

void printLinePages(platform::PrintJob& job, const std::vector<QStringList>& sections, const ReportFont& font) {
  QStringList all;
  for (const QStringList& section : sections) all << section;
  QPainter& painter = job.painter();
  const PrintPage page = setUpText(painter, font, all, kReportTopUnits);
  bool pageUsed = false;
  for (const QStringList& section : sections) {
    if (pageUsed) job.newPage();
    pageUsed = true;
    int row = 0;
    for (const QString& line : section) {
      if (row == page.linesPerPage()) {
        job.newPage();
        row = 0;
      }
      drawLine(painter, page, page.PrintTop + row * page.LineStep, line);
      ++row;
    }
  }
}

void paintGraphicPage(QPainter& painter, const QImage& graph, const QStringList& details, const ReportFont& font) {
  const PrintPage page = setUpText(painter, font, details, kGraphicTopUnits);
  const GraphicPlacement at = graphicPrintPositions(page);
  painter.drawImage(at.graph, graph);
  for (int i = 0; i < details.size(); ++i) drawLine(painter, page, at.firstDetail + i * page.LineStep, details[i]);
}

void paintScreenDump(QPainter& painter, const QImage& window, double screenDpi) {
  const QPaintDevice& device = *painter.device();
  const QSizeF shown = window.deviceIndependentSize();
  QSizeF size(shown.width() * device.logicalDpiX() / screenDpi, shown.height() * device.logicalDpiY() / screenDpi);
  const QSizeF page = pageOf(painter);
  if (size.width() > page.width() || size.height() > page.height()) size.scale(page, Qt::KeepAspectRatio);
  painter.drawImage(QRectF(QPointF(0, 0), size), window);
}

}  // namespace report
