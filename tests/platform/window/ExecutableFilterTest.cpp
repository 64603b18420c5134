// The desktop's open dialog with the executables filter first: under that
// filter it lists the folders and the files the user may run, under the next
// one every file.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/window/DesktopPrompter.h"

namespace {

// The names the dialog lists in folder.
QStringList Listed(QFileDialog& dialog, const QString& folder)
{
    // Rows are counted through the proxy because the filter is applied there, not in the file
    // system model.
    QAbstractProxyModel* proxy = dialog.proxyModel();
    auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    // The folder's index is mapped from the source model so that only the rows the proxy lets
    // through are counted.
    const QModelIndex root = proxy->mapFromSource(files->index(folder));
    QStringList names;
    for (int row = 0; row < proxy->rowCount(root); ++row)
        names.append(proxy->index(row, 0, root).data().toString());
    // Sorted so the comparison does not depend on the model's row order.
    names.sort();
    return names;
}

TEST(ExecutableFilter, TheFirstFilterListsFoldersAndRunnableFilesTheNextEveryFile)
{
    QTemporaryDir folder;
    QFile program(folder.filePath(QStringLiteral("viewer")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // Only the owner execute bits make this empty file count as runnable.
    program.setPermissions(program.permissions() | QFile::ExeOwner | QFile::ExeUser);
    program.close();
    QFile text(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    QDir(folder.path()).mkpath(QStringLiteral("sub"));

    QStringList underFirst, underSecond;
    // A zero timer fires inside ChooseFile's modal loop, when the open dialog is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* files = qobject_cast<QFileSystemModel*>(dialog->proxyModel()->sourceModel());
        // QFileSystemModel fills in asynchronously, so the test waits up to 5000 ms for all three
        // entries before listing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(files->index(folder.path())) == 3; }, 5000));
        underFirst = Listed(*dialog, folder.path());
        auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        kinds->setFocus();
        // Down moves the type combo to the next filter, "all".
        QTest::keyClick(kinds, Qt::Key_Down);
        underSecond = Listed(*dialog, folder.path());
        // Rejecting makes ChooseFile return no file.
        dialog->reject();
    });
    platform::DesktopPrompter prompter;
    const auto chosen = prompter.ChooseFile(
        nullptr, {platform::FileDialogKind::Open, "title", "programs|*|all(*.*)|*.*||", folder.path().toStdString(),
                  platform::FileMustExist | platform::ExecutablesFirst});
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_EQ(underFirst, (QStringList{QStringLiteral("sub"), QStringLiteral("viewer")}));
    EXPECT_EQ(underSecond, (QStringList{QStringLiteral("notes.txt"), QStringLiteral("sub"), QStringLiteral("viewer")}));
}

}  // namespace
