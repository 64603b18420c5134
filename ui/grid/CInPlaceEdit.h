#pragma once
// The edit field that opens over a cell to change its text. It takes the
// keys it needs (Escape puts the old text back, Enter and Tab end the edit,
// the arrows end it when the edit was started by a key), widens while the
// text grows, ends when it loses the focus, tells the grid the final text and
// the key that ended it, and deletes itself.

#include <QLineEdit>

#include <string>

#include "ui/grid/EditTrigger.h"

class CGridCtrl;

class CInPlaceEdit : public QLineEdit {
public:
    // Opens over rect (grid client coordinates) with the cell's text; the
    // trigger decides where the caret goes and whether a key is replayed.
    CInPlaceEdit(CGridCtrl& grid, const QRect& rect, Qt::Alignment alignment, int row, int column,
                 const std::string& text, const grid::EditTrigger& trigger);

    // Feeds what was typed while the edit is open.
    void Feed(const grid::EditTrigger& trigger);
    // Ends the edit and tells the grid; once only.
    void EndEdit();

    int Row() const { return m_row; }
    int Column() const { return m_column; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Start(const grid::EditTrigger& trigger);
    void Replay(int key, const QString& text);
    void Widen();

    CGridCtrl& m_grid;
    std::string m_initialText;  // code page 932
    int m_row;
    int m_column;
    int m_endKey = 0;             // the Qt::Key that ended the edit, 0 for none
    bool m_arrowsEndEdit;         // started by a key rather than the mouse
    bool m_ending = false;
};
