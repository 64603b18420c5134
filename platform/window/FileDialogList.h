#pragma once
// The file list of our file dialogs (Qt's own dialog): sizes and dates
// written in the program's locale (Japanese), where Qt writes them in the
// system's, and every column as wide as its texts, where Qt sizes them for
// English samples. The name column takes the room that is left.

#include <QSortFilterProxyModel>

class QFileDialog;

namespace platform {

class FileDialogList : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt's file list sorts itself (folders first, sizes and dates by value);
    // the texts shown here are not what it sorts by.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
};

// Gives dialog the list (a FileDialogList, or one derived from it) and fits its columns.
void ShowFileList(QFileDialog& dialog, FileDialogList* list);

}  // namespace platform
