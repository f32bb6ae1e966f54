/*
 * Builds the splash dialog from its designer form, fixes its flags and size, puts the title in
 * Label1 and the decoded JPEG in Image1, and wires Button1 to Button1Click, which hides the
 * dialog; start-up's own take-down calls the same method.
 */
#include "app/splash.h"

#include "app/Resources.h"

#include "platform/JpegImage.h"
#include "ui_splash.h"

#include <QFile>
#include <QPixmap>

namespace app {

Tsplashform::Tsplashform(QWidget* parent) : Tsplashform(QString::fromLatin1(kPicture), parent) {}

Tsplashform::Tsplashform(const QString& picturePath, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Tsplashform>()) {
  app::registerResources();
  ui_->setupUi(this);
  // A single border with a caption but no title-bar buttons, above every other window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  // Fixed at the size the form laid out, so the border offers no resizing.
  setFixedSize(size());
  ui_->Label1->setText(QString::fromLatin1(kTitle));

  QFile file(picturePath);
  if (file.open(QIODevice::ReadOnly)) {
    const QImage picture = platform::decodeJpeg(file.readAll());
    if (!picture.isNull()) ui_->Image1->setPixmap(QPixmap::fromImage(picture));
  }
  connect(ui_->Button1, &QPushButton::clicked, this, &Tsplashform::Button1Click);
}

Tsplashform::~Tsplashform() = default;

void Tsplashform::Button1Click() { hide(); }

}  // namespace app
