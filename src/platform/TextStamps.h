#pragma once
// Text drawn without antialiasing is the same pixels wherever it stands, so each text is
// rendered once per face, size and content and stamped from then on: a graph redrawn for
// every data block repeats the same few texts.

#include <QPoint>
#include <QString>

#include <vector>

namespace platform {

struct TextStamp {
  int width = 0, height = 0;  // the text's cell
  std::vector<QPoint> ink;    // glyph pixels from the cell's top left; a glyph may overhang
};

// The text in the application's sans-serif face at that pixel size. The reference holds
// until the next call.
const TextStamp& textStamp(int pixelSize, const QString& text);

}  // namespace platform
