#pragma once
// A printer for tests: pages of a chosen size and resolution that keep, job by job and page
// by page, every text and image drawn on them and where it went. Nothing is printed.

#include "platform/Printer.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>

#include <vector>

namespace platform {

struct PrintedText {
  QString text;
  // From the pen's start at the top of the line (ascent above the baseline) to the end of
  // the text and the bottom of its descent.
  QRectF box;
  QFont font;
  QColor colour;
};

struct PrintedImage {
  QRectF target;
  QSize imageSize;
};

struct PrintedPage {
  std::vector<PrintedText> texts;
  std::vector<PrintedImage> images;
};

struct PrintedJob {
  QString documentName;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QSize pageSize;      // printable pixels as oriented
  QString outputFile;  // empty unless printed to a file
  std::vector<PrintedPage> pages;
};

class RecordingPrinter final : public Printer {
public:
  // Portrait pages of that many pixels at that resolution: A4 at 600 dpi unless told.
  explicit RecordingPrinter(QSize portraitPage = {4961, 7016}, int resolution = 600)
      : portrait_(portraitPage), resolution_(resolution) {}

  QPageLayout::Orientation orientation() const override { return orientation_; }
  void setOrientation(QPageLayout::Orientation orientation) override { orientation_ = orientation; }
  bool printsToFile() const override { return toFile; }
  QString outputFile() const override { return file; }
  void setOutputFile(const QString& path) override { file = path; }
  void print(const QString& documentName, const std::function<void(PrintJob&)>& body) override;

  QSize pageSize() const { return orientation_ == QPageLayout::Portrait ? portrait_ : portrait_.transposed(); }
  int resolution() const { return resolution_; }

  std::vector<PrintedJob> jobs;  // the jobs that ended
  bool toFile = false;
  QString file;
  bool failToStart = false;  // every job fails to start, as with no printer at all
  bool refuseJobs = false;   // every job is drawn and then turned away, as by a queue that rejects jobs

private:
  QSize portrait_;
  int resolution_;
  QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};

}  // namespace platform
