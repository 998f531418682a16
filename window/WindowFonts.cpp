#include "window/WindowFonts.h"

#include <QPushButton>

namespace orvanel::window {

namespace {

QFont arialBold(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

}  // namespace

void applyWindowFonts(QWidget* window)
{
    window->setFont(arialBold(9));
    const QFont buttonFont = arialBold(11.25);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setFont(buttonFont);
}

}  // namespace orvanel::window
