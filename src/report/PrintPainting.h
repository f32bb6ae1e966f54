#pragma once
// The print-outs drawn on a printer's page, by the page model: lines of text from the top
// line down, the graphic with the test's details, the window's image. They draw on whatever
// device the painter has (a printer, a PDF file, the recording printer of the tests).
//
// Text is placed by the top of its line. No text leaves the page: a line wider than the text
// column shrinks the font of the whole print-out (and its step) until it fits, and lines
// that would run past the bottom edge go on to a new page.

#include "platform/Printer.h"
#include "report/ReportFont.h"

#include <QImage>
#include <QStringList>

#include <vector>

class QPainter;

namespace report {

// Each section begins a page of its own at the report's top line.
void printLinePages(platform::PrintJob& job, const std::vector<QStringList>& sections, const ReportFont& font);

// The graph image stretched over its rectangle, whatever its size, and the detail lines below it.
void paintGraphicPage(QPainter& painter, const QImage& graph, const QStringList& details, const ReportFont& font);

// The window's image at the top left, as large as on a screen of screenDpi, or smaller to fit.
void paintScreenDump(QPainter& painter, const QImage& window, double screenDpi);

}  // namespace report
