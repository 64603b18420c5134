/*
 * Implements the prompter's message boxes and its file, folder and font dialogs on Qt widgets.
 * Texts arrive as code page 932 and are shown through ShownText. Paths go out through PathToQt and
 * come back through PathFromQt, and a chosen path that cannot be held is reported with a Stop
 * message and dropped. File dialogs use Qt's own dialog with a FileDialogList proxy; for
 * ExecutablesFirst requests, that proxy hides files the user may not run while the first name
 * filter is selected.
 */
#include "platform/window/DesktopPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>

#include "platform/window/EditedText.h"
#include "platform/window/FileDialogList.h"
#include "platform/window/FileFilter.h"
#include "platform/window/FolderBrowser.h"
#include "platform/window/FontChooser.h"
#include "platform/window/PathText.h"

namespace platform {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only for an icon value outside the three named ones, which then shows no icon.
    return QMessageBox::NoIcon;
}

// A chosen path the program can hold, or nullopt after telling the user why not.
std::optional<std::string> Chosen(DesktopPrompter& prompter, const QString& path)
{
    // nullopt when the path has no form the program can hold. The message names the path as Qt
    // gave it.
    std::optional<std::string> bytes = PathFromQt(path);
    if (!bytes)
        prompter.Tell(UnrepresentablePathMessage(path), MessageIcon::Stop);
    return bytes;
}

// Shows only the folders and the files the user may run while switched on.
class ExecutableFiles : public FileDialogList {
public:
    using FileDialogList::FileDialogList;

    void SwitchOn(bool on)
    {
        m_on = on;
        // invalidateFilter makes the proxy run filterAcceptsRow again over its rows, so the list
        // updates at once.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // With filtering switched off, or with a source model that is not a file system model,
        // every row passes.
        if (!m_on || !files)
            return true;
        // Folders stay visible so that the user can still move through them.
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }

private:
    // Starts on, so filtering applies until a filter other than the first is chosen.
    bool m_on = true;
};

// The dialog's first filter lists the files the user may run, the others what their patterns say.
FileDialogList* ExecutablesUnderFirstFilter(QFileDialog& dialog)
{
    auto* executables = new ExecutableFiles(&dialog);
    // Must be called after the dialog's name filters are set, because the first one is captured
    // here.
    const QString first = dialog.nameFilters().value(0);
    QObject::connect(&dialog, &QFileDialog::filterSelected, executables,
                     [executables, first](const QString& chosen) { executables->SwitchOn(chosen == first); });
    return executables;
}

// Message boxes carry the caption of the program's main window, so that the
// program speaks with one name.
const QString MessageCaption = QStringLiteral("ロデストレル");

}  // namespace

MessageAnswer DesktopPrompter::Ask(const std::string& text, MessageIcon icon, MessageButtons buttons)
{
    // Parented to the active window so that the box stays over it. NoButton leaves the buttons to
    // be added below.
    QMessageBox box(BoxIcon(icon), MessageCaption, ShownText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Plain text keeps markup-like characters in the message from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    if (buttons == MessageButtons::Ok) {
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
        // An OK box has only one answer, so the result does not depend on how the box was closed.
        return MessageAnswer::Ok;
    }
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    yes->setText(QStringLiteral("はい(&Y)"));
    box.addButton(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    box.setDefaultButton(yes);
    box.exec();
    // Any ending other than a click on Yes, including Escape or the close box, answers No.
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<std::string> DesktopPrompter::ChooseFile(QWidget* owner, const FileDialogRequest& request)
{
    QFileDialog dialog(owner, ShownText(request.title), PathToQt(request.initialPath));
    // Qt applies a proxy model only to its own dialog, so the native one is turned off before the
    // file list is set.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(QtNameFilters(ParseFileFilter(request.filter)));
    if (request.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The overwrite confirmation is shown only when the request sets AskOverwrite.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.options & AskOverwrite));
    }
    // FileMustExist lets only an existing file be accepted; otherwise any name may be typed.
    dialog.setFileMode(request.options & FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    ShowFileList(dialog, request.options & ExecutablesFirst ? ExecutablesUnderFirstFilter(dialog)
                                                            : new FileDialogList(&dialog));
    // Cancelling, or accepting with nothing selected, returns nullopt without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Only the first selected file is used.
    return Chosen(*this, dialog.selectedFiles().constFirst());
}

std::optional<std::string> DesktopPrompter::ChooseFolder(QWidget* owner, const FolderRequest& request)
{
    FolderBrowser browser(owner, ShownText(request.title), PathToQt(request.initialFolder));
    if (browser.exec() != QDialog::Accepted)
        return std::nullopt;
    // As with files, a chosen folder that cannot be held is reported and dropped.
    return Chosen(*this, browser.ChosenFolder());
}

std::optional<FontChoice> DesktopPrompter::ChooseFont(QWidget* owner, const FontChoice& initial)
{
    FontChooser chooser(owner, initial);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    // No path conversion is needed here, so the chooser's result is returned as it is.
    return chooser.Choice();
}

}  // namespace platform
