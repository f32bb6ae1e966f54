#pragma once
// The one font of the preview and of every print-out, as the settings file keeps it, and the
// face and size it is used at. Report columns line up only in a fixed-pitch face, and the
// page layout is made for 6 to 10 points.

#include "platform/Dialogs.h"
#include "platform/FixedPitchFont.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace report {

struct ReportFont {
  QString name = QString::fromLatin1(platform::kLayoutFamily);
  int size = 10;  // points
  int color = 0;  // 0x00BBGGRR; negative for system colours

  friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

inline constexpr int kSmallestReportPoints = 6;
inline constexpr int kLargestReportPoints = 10;

// The face platform::fixedPitchFamily chooses for the named one (where "Lucida Console" is not
// installed, Liberation Mono stands in for it); the size brought within 6 to 10 points.
QFont reportQFont(const ReportFont& font);
// The colour a print-out's text takes; a system colour prints black.
QColor reportFontColour(const ReportFont& font);

// FontDialog1: the dialog starts on the font in use. A confirmed choice replaces the face and
// the size, held to the rules above; the colour stays. True when confirmed.
bool executeFontDialog(platform::Dialogs& dialogs, ReportFont& font);

// Report Font, Printer Font and the preview's Font: the font dialog, then a settings save.
// The settings store answers it, which keeps the font.
class ReportFontChoice {
public:
  virtual ~ReportFontChoice() = default;
  virtual void chooseFont() = 0;
};

}  // namespace report
