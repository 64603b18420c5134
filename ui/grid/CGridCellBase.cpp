/*
 * Default behaviour shared by cells: the state word stored in the base, a tooltip equal to the
 * text, and copying through the virtual setters. The editing and mouse hooks do nothing or refuse,
 * and the cursor is set to an arrow.
 */
#include "ui/grid/CGridCellBase.h"

#include <QWidget>

void CGridCellBase::SetState(std::uint32_t state)
{
    m_state = state;
}

std::uint32_t CGridCellBase::GetState() const
{
    return m_state;
}

std::string CGridCellBase::GetTipText() const
{
    return GetText();
}

void CGridCellBase::CopyFrom(const CGridCellBase& other)
{
    if (&other == this)
        return;
    SetText(other.GetText());
    SetImage(other.GetImage());
    SetData(other.GetData());
    SetState(other.GetState());
    SetFormat(other.GetFormat());
    SetTextColour(other.GetTextColour());
    SetBackColour(other.GetBackColour());
    // A cell using its context's default font passes nullptr, so the copy also follows the default
    // rather than keeping a fixed copy of it.
    SetFont(other.IsDefaultFont() ? nullptr : other.GetFont());
    SetMargin(other.GetMargin());
}

void CGridCellBase::Reset()
{
    m_state = 0;
}

bool CGridCellBase::Edit(const grid::EditSite&, QPoint, const grid::EditTrigger&)
{
    // A base cell cannot be edited in place unless a subclass overrides Edit.
    return false;
}

bool CGridCellBase::ValidateEdit(std::string_view)
{
    return true;
}

void CGridCellBase::EndEdit() {}

void CGridCellBase::OnEndEdit() {}

void CGridCellBase::OnPointerEnter() {}

void CGridCellBase::OnPointerOver() {}

void CGridCellBase::OnPointerLeave() {}

void CGridCellBase::OnClicked(QPoint) {}

void CGridCellBase::OnButtonDown(QPoint) {}

void CGridCellBase::OnRightClicked(QPoint) {}

void CGridCellBase::OnDoubleClicked(QPoint) {}

bool CGridCellBase::SetCursorOn(QWidget& window)
{
    window.setCursor(Qt::ArrowCursor);
    return true;
}
