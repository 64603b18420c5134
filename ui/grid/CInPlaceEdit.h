#pragma once
// The edit field that opens over a cell to change its text. It takes the
// keys it needs (Escape puts the old text back, Enter and Tab end the edit,
// the arrows end it when the edit was started by a key), widens while the
// text grows, ends when it loses the focus, tells its site the final text and
// the key that ended it, and deletes itself.

#include <QLineEdit>

#include <string>

#include "ui/grid/EditSite.h"
#include "ui/grid/EditTrigger.h"

class CInPlaceEdit : public QLineEdit {
public:
    // Opens over the site's rectangle with the cell's text; the trigger
    // decides where the caret goes and whether a key is replayed.
    CInPlaceEdit(const grid::EditSite& site, Qt::Alignment alignment, const std::string& text,
                 const grid::EditTrigger& trigger);

    // Feeds what was typed while the edit is open.
    void Feed(const grid::EditTrigger& trigger);
    // Ends the edit and tells the site; once only.
    void EndEdit();

    int Row() const { return m_site.row; }
    int Column() const { return m_site.column; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Start(const grid::EditTrigger& trigger);
    void Replay(int key, const QString& text);
    void Widen();

    grid::EditSite m_site;
    std::string m_initialText;  // code page 932
    int m_endKey = 0;             // the Qt::Key that ended the edit, 0 for none
    bool m_arrowsEndEdit;         // started by a key rather than the mouse
    bool m_ending = false;
};
