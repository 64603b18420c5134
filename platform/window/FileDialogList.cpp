// The file dialogs' list in the program's locale, its columns fitted to their texts.

#include "platform/window/FileDialogList.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace platform {
namespace {

// The columns of Qt's file list.
constexpr int kNameColumn = 0;
// Column 2 is not listed, so its text stays as Qt gives it.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

}  // namespace

// Only the display text of the size and date columns is rewritten, and only when the source is a
// QFileSystemModel; every other role and column passes through unchanged.
QVariant FileDialogList::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != kSizeColumn && index.column() != kDateColumn))
        return QSortFilterProxyModel::data(index, role);
    // QFileSystemModel's accessors take its own indexes, so the proxy index is mapped first.
    const QModelIndex file = mapToSource(index);
    if (index.column() == kDateColumn)
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    // Folders show an empty size, and files show a size formatted by the default QLocale.
    return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
}

void FileDialogList::sort(int column, Qt::SortOrder order)
{
    // The sort goes straight to the source model, so the proxy never compares the rewritten texts.
    sourceModel()->sort(column, order);
}

void ShowFileList(QFileDialog& dialog, FileDialogList* list)
{
    dialog.setProxyModel(list);
    // The tree view is looked up by its object name; when it is not found, the proxy is still set
    // but the columns keep Qt's sizing.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    // Without this, the last section would take the spare width instead of the name column.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
}

}  // namespace platform
