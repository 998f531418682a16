#include "platform/qt/QtDialogs.h"

#include "platform/qt/FileFilter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace orvanel::qt {

namespace {

// Message texts keep CR LF and lone CR as the program wrote them; a Qt label
// breaks lines at LF only.
QString displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

MessageAnswer QtDialogs::messageBox(const MessageRequest& request)
{
    QMessageBox box(request.icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    captionFor(request), displayText(request.text),
                    request.buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    owner_);
    box.setTextFormat(Qt::PlainText);
    const int answer = box.exec();
    if (request.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& initialText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner_, title.isEmpty() ? applicationTitle() : title,
                                               displayText(prompt), QLineEdit::Normal, initialText, &ok);
    return ok ? text : QString();
}

OpenFilesResult QtDialogs::openFiles(const OpenFilesRequest& request)
{
    QFileDialog dialog(owner_, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(toQtNameFilters(request.filter));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (files.size() == 1)
        return {files, false};
    // Several files: the folder first, then each name as seen from it.
    const QDir folder = dialog.directory();
    OpenFilesResult result;
    result.parts << folder.absolutePath();
    for (const QString& file : files)
        result.parts << folder.relativeFilePath(file);
    return result;
}

QString QtDialogs::BrowseForFolder(const QString& prompt, const QString& initialFolder)
{
    QFileDialog dialog(owner_, prompt);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::LookIn, prompt);
    if (!initialFolder.isEmpty() && QFileInfo(initialFolder).isDir())
        dialog.setDirectory(initialFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

void QtDialogs::showFolder(const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }

}  // namespace orvanel::qt
