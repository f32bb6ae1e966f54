#pragma once
// Texts as laid out for painting, kept per distinct text. Texts recur (a reading moves among a
// few values, and many cells read the same), and text layout is what painting a cell costs:
// each distinct text is laid out once and kept, up to a bound past which the kept texts start
// afresh. A change of font starts afresh too.

#include <QFont>
#include <QHash>
#include <QString>

namespace display {

template <class LaidOut>
class KeptTexts {
public:
  static constexpr qsizetype kKeptTexts = 4096;

  // The text as laid out in the font: make(text, font) the first time, as kept after that.
  template <class Make>
  const LaidOut& Get(const QString& text, const QFont& font, Make&& make) {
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

}  // namespace display
