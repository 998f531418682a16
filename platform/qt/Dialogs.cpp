#include "platform/qt/Dialogs.h"

namespace orvanel::qt {

void Dialogs::showMessage(const QString& text) { messageBox({text, QString(), MessageButtons::Ok, MessageIcon::None}); }

bool Dialogs::askYesNo(const QString& text)
{
    return messageBox({text, QString(), MessageButtons::YesNo, MessageIcon::None}) == MessageAnswer::Yes;
}

QString Dialogs::captionFor(const MessageRequest& request) const
{
    return request.caption.isEmpty() ? applicationTitle_ : request.caption;
}

}  // namespace orvanel::qt
