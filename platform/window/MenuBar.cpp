/*
 * Builds the bar from a flat list of resource lines that nest through a stack of open popups.
 * Popup opens a submenu, on the bar when none is open, else inside the innermost one. End closes
 * the innermost, and Separator and Item add to it. Items are recorded by number, so setters ignore
 * unknown numbers and the queries read them as false.
 */
#include "platform/window/MenuBar.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace platform {

MenuBar::MenuBar(const res::Menu& menu, std::function<void(int)> command, QWidget* parent) : QMenuBar(parent)
{
    std::vector<QMenu*> open;  // the popups entered and not yet closed
    for (const res::MenuLine& line : menu.lines) {
        const QString text = QString::fromUtf8(line.text);
        switch (line.entry) {
        case res::MenuEntry::Popup:
            open.push_back(open.empty() ? addMenu(text) : open.back()->addMenu(text));
            break;
        case res::MenuEntry::End:
            open.pop_back();
            break;
        case res::MenuEntry::Separator:
            open.back()->addSeparator();
            break;
        case res::MenuEntry::Item: {
            QAction* action = open.back()->addAction(text);
            const int id = line.id;
            // The number and the handler are copied into each action's lambda, so each item sends
            // its own number.
            connect(action, &QAction::triggered, this, [command, id] { command(id); });
            // With a duplicate number, the later item replaces the earlier one in the map; the
            // earlier one still sends its number.
            m_items[id] = action;
            break;
        }
        }
    }
}

QAction* MenuBar::Item(int id) const
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second;
}

void MenuBar::SetChecked(int id, bool checked)
{
    if (QAction* action = Item(id)) {
        // Clearing checkable together with checked leaves an unchecked item without a check
        // indicator.
        action->setCheckable(checked);
        action->setChecked(checked);
    }
}

bool MenuBar::IsChecked(int id) const
{
    const QAction* action = Item(id);
    return action && action->isChecked();
}

void MenuBar::SetEnabled(int id, bool enabled)
{
    if (QAction* action = Item(id))
        action->setEnabled(enabled);
}

bool MenuBar::IsEnabled(int id) const
{
    const QAction* action = Item(id);
    return action && action->isEnabled();
}

}  // namespace platform
