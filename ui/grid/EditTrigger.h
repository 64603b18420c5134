#pragma once
// What starts or feeds an in-place edit: the mouse (or F2), a key that moves
// on from the previous cell, or typed text.

#include <QString>

namespace grid {

struct EditTrigger {
    enum class Kind { Mouse, Key, Text };

    Kind kind = Kind::Mouse;
    int key = 0;   // Kind::Key: a Qt::Key (Tab, Backspace, Space, Return, the arrows, Page Up/Down, Home, End)
    QString text;  // Kind::Text: what was typed

    static EditTrigger Mouse() { return {}; }
    static EditTrigger Key(int key) { return {Kind::Key, key, {}}; }
    static EditTrigger Text(const QString& text) { return {Kind::Text, 0, text}; }
};

}  // namespace grid
