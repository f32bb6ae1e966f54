#pragma once
// Texts as laid out for painting, kept per distinct text. Texts recur (a reading moves among a
// few values, and many cells read the same), and text layout is what painting a cell costs:
// each distinct text is laid out once and kept, up to a bound past which the kept texts start
// afresh. A change of font starts afresh too. Kept with each text is its ink, which tells
// whether painting it needs a clip.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QTextLine>

namespace display {

template <class LaidOut>
class KeptTexts {
public:
  static constexpr qsizetype kKeptTexts = 4096;

  // The text as laid out in the font: make(text, font) the first time, as kept after that.
  template <class Make>
  const LaidOut& get(const QString& text, const QFont& font, Make&& make) {
    if (font != font_ || texts_.size() >= kKeptTexts) {
      font_ = font;
      texts_.clear();
    }
    auto kept = texts_.find(text);
    if (kept == texts_.end()) kept = texts_.emplace(text, make(text, font));
    return *kept;
  }

private:
  QFont font_;
  QHash<QString, LaidOut> texts_;
};

// What painting a laid-out line may touch, from the line's top left: the ink of its glyphs as
// shaped already (measuring the text afresh would shape it again), glyph by glyph, and a pixel
// of smoothing around. The line's box is taller than its ink and would clip every cell.
inline QRect lineInkOf(const QTextLine& line) {
  QRectF ink;
  for (const QGlyphRun& run : line.glyphRuns()) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) ink |= run.rawFont().boundingRect(glyphs[i]).translated(at[i]);
  }
  return ink.toAlignedRect().adjusted(-1, -1, 1, 1);
}

}  // namespace display
