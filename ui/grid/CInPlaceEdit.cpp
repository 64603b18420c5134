/*
 * A line edit opened over a cell. The constructor places it on the site's rectangle with the
 * cell's text shown, and Start uses the trigger to place the caret or replay the first keystroke.
 * While the edit is open, event and keyPressEvent decide which keys end it, and Widen grows it
 * toward the site's right limit as text is typed. EndEdit runs on an ending key or on focus loss:
 * it turns the text back into code page 932 bytes, returns the focus, reports to the site and
 * closes, which deletes the widget.
 */
#include "ui/grid/CInPlaceEdit.h"

#include <QKeyEvent>
#include <QStyle>

#include <algorithm>

#include "platform/window/Cp932Validator.h"
#include "platform/window/EditedText.h"

namespace {

bool IsPageOrArrow(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

}  // namespace

CInPlaceEdit::CInPlaceEdit(const grid::EditSite& site, Qt::Alignment alignment, const std::string& text,
                           const grid::EditTrigger& trigger)
    : QLineEdit(site.parent), m_site(site), m_initialText(text),
      m_arrowsEndEdit(trigger.kind != grid::EditTrigger::Kind::Mouse)
{
    // This makes the close() at the end of EndEdit delete the widget.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("gridInPlaceEdit"));
    setValidator(new platform::Cp932Validator(0, this));
    setAlignment(alignment | Qt::AlignVCenter);
    setFont(site.font);
    setText(platform::ShownText(text));
    setGeometry(site.rect);
    connect(this, &QLineEdit::textEdited, this, [this] { Widen(); });
    show();
    setFocus(Qt::OtherFocusReason);
    Start(trigger);
}

void CInPlaceEdit::Start(const grid::EditTrigger& trigger)
{
    switch (trigger.kind) {
    case grid::EditTrigger::Kind::Mouse:
        // A mouse click leaves the caret after the text with nothing selected.
        end(false);
        return;
    case grid::EditTrigger::Kind::Text:
        selectAll();
        // All the old text is selected first, so the typed text replaces it.
        Replay(0, trigger.text);
        return;
    case grid::EditTrigger::Kind::Key:
        break;
    }
    if (trigger.key == Qt::Key_Return || trigger.key == Qt::Key_Enter) {
        end(false);
    } else if (trigger.key == Qt::Key_Backspace) {
        end(false);
        // The caret goes to the end first, so the replayed Backspace removes the last character.
        Replay(Qt::Key_Backspace, {});
    } else {
        // Tab, Space and the navigation keys that moved the edit on from the last cell.
        selectAll();
    }
}

void CInPlaceEdit::Feed(const grid::EditTrigger& trigger)
{
    if (trigger.kind == grid::EditTrigger::Kind::Text)
        Replay(0, trigger.text);
}

// Types the key or the text into the edit as if the user had.
void CInPlaceEdit::Replay(int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QLineEdit::keyPressEvent(&press);
    if (!text.isEmpty() || key == Qt::Key_Backspace)
        Widen();
}

bool CInPlaceEdit::event(QEvent* event)
{
    // Tab ends the edit rather than moving the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // QWidget::event would use Tab to move the focus to the next widget; sending it to
            // keyPressEvent here makes it end the edit.
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (key == Qt::Key_Escape) {
        // Restoring the original text before EndEdit means Escape reports the old value.
        setText(platform::ShownText(m_initialText));
        m_endKey = key;
        EndEdit();
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
        (IsPageOrArrow(key) && (m_arrowsEndEdit || ctrl))) {
        m_endKey = key;
        EndEdit();
        return;
    }
    QLineEdit::keyPressEvent(event);
    event->accept();
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    EndEdit();
}

void CInPlaceEdit::Widen()
{
    const QFontMetrics metrics(font());
    // For example, a frame width of 2 gives a chrome of 2 * 2 + 4 = 8.
    const int chrome = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 4;
    const int wanted = metrics.horizontalAdvance(text() + QStringLiteral("  ")) + chrome;
    if (wanted <= width())
        return;
    const int limit = m_site.rightLimit - x();
    // For example, wanted 120 with width 80, x 20 and rightLimit 200 gives a limit of 180, so the
    // edit becomes 120 wide. With rightLimit 90 the limit is 70, which is below the current width,
    // so nothing changes: the edit never shrinks.
    if (std::min(wanted, limit) > width())
        resize(std::min(wanted, limit), height());
}

void CInPlaceEdit::EndEdit()
{
    if (m_ending)
        return;
    // Moving the focus below triggers focusOutEvent, which calls EndEdit again; this flag makes
    // that second call return at once.
    m_ending = true;
    // What the user left alone keeps its bytes; the validator lets nothing in without a code page 932 form.
    const std::string text = platform::EditedBytes(m_initialText, this->text()).value_or(m_initialText);
    const int key = m_endKey;
    // The focus goes back to the owner before hiding, so that hiding the focused edit does not
    // pass the focus to some other widget.
    if (hasFocus() && m_site.focusOwner)
        m_site.focusOwner->setFocus(Qt::OtherFocusReason);
    hide();
    // The site is told before close(), because close() deletes this object.
    if (m_site.ended)
        m_site.ended(m_site.row, m_site.column, text, key);
    close();
}
