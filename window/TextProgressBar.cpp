#include "window/TextProgressBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

namespace orvanel::window {

TextProgressBar::TextProgressBar(QWidget* parent) : QProgressBar(parent), caption_(QStringLiteral("Progress Bar")) {}

void TextProgressBar::setText(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void TextProgressBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.textVisible = false;
    painter.drawControl(QStyle::CE_ProgressBarGroove, option);
    painter.drawControl(QStyle::CE_ProgressBarContents, option);

    const QRect area = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    const int span = maximum() - minimum();
    const int filledWidth = span > 0 ? int(qint64(area.width()) * (value() - minimum()) / span) : 0;
    const QRect filled(area.left(), area.top(), filledWidth, area.height());

    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(filled));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
    painter.setClipRect(filled);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
    painter.restore();
}

}  // namespace orvanel::window
