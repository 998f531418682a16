#include "window/OptionTabStop.h"

namespace orvanel::window {

namespace {

void placeTabStop(const QList<QRadioButton*>& options)
{
    for (QRadioButton* option : options)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

void makeOneTabStop(const QList<QRadioButton*>& options)
{
    placeTabStop(options);
    for (QRadioButton* option : options)
        QObject::connect(option, &QRadioButton::toggled, option, [options] { placeTabStop(options); });
}

}  // namespace orvanel::window
