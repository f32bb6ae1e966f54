/*
 * Records a print job instead of printing: print builds a PrintedJob with one empty page, points a
 * QPainter at a paint device whose engine appends each drawn text and image to the job's last
 * page, and hands the body a job whose newPage only adds a page. Paths and polygons are dropped. A
 * job joins jobs only when the body returns and refuseJobs is not set.
 */
#include "platform/RecordingPrinter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <climits>
#include <stdexcept>

namespace platform {
namespace {

// Takes down texts and images; anything else drawn is ignored.
class RecordingEngine final : public QPaintEngine {
public:
  explicit RecordingEngine(PrintedJob& job) : QPaintEngine(AllFeatures), job_(job) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return User; }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    // The box starts ascent above the baseline point p; with p at y 100, ascent 20 and descent 5
    // it has top 80 and height 25.
    const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    page().texts.push_back({item.text(), box, item.font(), painter()->pen().color()});
  }
  void drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override {
    page().images.push_back({r, image.size()});
  }
  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF&) override {
    page().images.push_back({r, pixmap.size()});
  }
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

private:
  // There is a last page whenever drawing happens: print starts the job with one and newPage only
  // adds more.
  PrintedPage& page() { return job_.pages.back(); }
  PrintedJob& job_;
};

class RecordingDevice final : public QPaintDevice {
public:
  RecordingDevice(PrintedJob& job, int resolution) : engine_(job), size_(job.pageSize), resolution_(resolution) {}
  ~RecordingDevice() override = default;
  RecordingDevice(const RecordingDevice&) = delete;
  RecordingDevice& operator=(const RecordingDevice&) = delete;
  QPaintEngine* paintEngine() const override { return &engine_; }

protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      // Pixels to millimetres: 4961 px at 600 dpi is 4961 × 25.4 / 600, about 210 mm.
      case PdmWidthMM: return qRound(size_.width() * 25.4 / resolution_);
      case PdmHeightMM: return qRound(size_.height() * 25.4 / resolution_);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return resolution_;
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return QPaintDevice::metric(metric);
    }
  }

private:
  // Mutable because the const paintEngine must hand out a non-const engine.
  mutable RecordingEngine engine_;
  QSize size_;
  int resolution_;
};

class Job final : public PrintJob {
public:
  Job(QPainter& painter, PrintedJob& job) : painter_(painter), job_(job) {}
  QPainter& painter() override { return painter_; }
  void newPage() override { job_.pages.emplace_back(); }

private:
  QPainter& painter_;
  PrintedJob& job_;
};

}  // namespace

void RecordingPrinter::print(const QString& documentName, const std::function<void(PrintJob&)>& body) {
  if (failToStart) throw std::runtime_error("The print job could not be started: the printer is not available.");
  PrintedJob job{documentName, orientation_, pageSize(), toFile ? file : QString(), {PrintedPage{}}};
  RecordingDevice device(job, resolution_);
  QPainter painter(&device);
  Job running(painter, job);
  body(running);
  painter.end();
  // A refused job is drawn in full but never kept in jobs; a body that throws likewise leaves jobs
  // unchanged.
  if (refuseJobs)
    throw std::runtime_error("The printer did not take the print job: the printer is not accepting jobs.");
  jobs.push_back(std::move(job));
}

}  // namespace platform
