#include "startup/Skin.h"

#include "fs/FolderListing.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <stdexcept>

namespace orvanel::startup {

namespace {

void paintBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

void ApplySkin(QWidget* window, const QString& programFolder)
{
    // A plain file that is not hidden; anything else counts as absent.
    const QString path = programFolder + QString::fromUtf8(kSkinFile);
    const std::string local = path.toStdString();
    if (!fs::IsPlainFile(local) || (fs::FileAttributes(local) & fs::kHidden))
        return;

    const QColor buttonFace = window->palette().color(QPalette::Button);
    paintBackground(window, buttonFace);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control) ||
            qobject_cast<QGroupBox*>(control) || qobject_cast<QLabel*>(control))
            paintBackground(control, buttonFace);
    }

    QFile skin(path);
    if (!skin.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the skin " + local + ": " + skin.errorString().toStdString());
    window->setStyleSheet(QString::fromUtf8(skin.readAll()));
}

}  // namespace orvanel::startup
