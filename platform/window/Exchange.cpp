/*
 * Moves dialog values in one direction per Exchange. Refresh writes fields into controls; ReadBack
 * parses controls into fields and stops at a control that fails, telling the user through the
 * current prompter and focusing that control. Each binding returns the Exchange so that calls can
 * be chained, and does nothing while Skipping() holds.
 */
#include "platform/window/Exchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

#include <charconv>

#include "platform/prompt/Prompter.h"
#include "platform/text/Convert.h"
#include "platform/window/Cp932Validator.h"
#include "platform/window/Dialog.h"
#include "platform/window/StandardMessages.h"
#include "platform/window/WindowPrompter.h"

namespace platform {
namespace {

std::string Message(const char* utf8)
{
    // A message with no code page 932 form becomes an empty text.
    return cp932::FromUtf8(utf8).value_or(std::string());
}

// A whole decimal integer, blanks allowed around it; nullopt otherwise.
std::optional<std::int32_t> ParseInt(const std::string& text)
{
    // Only spaces and tabs are trimmed, and an empty or all-blank text gives nullopt.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars rejects a leading plus, so one is skipped, except before a minus or when it
    // stands alone: "+-5" and "+" keep it and fail.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Trailing characters and out-of-range values both fail: "12a" stops early, and "3000000000"
    // gives result_out_of_range.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

Exchange::Exchange(Dialog& dialog, Direction direction) : m_dialog(dialog), m_direction(direction) {}

void Exchange::Stop(int id, std::string_view message)
{
    // The failure is recorded first, so it holds even when no control with that id exists to
    // focus.
    m_stopped = true;
    CurrentPrompter().Tell(message, MessageIcon::Stop);
    if (QWidget* control = m_dialog.Item(id)) {
        // Focusing the control and selecting all of its text lets the user retype the value at
        // once.
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
}

Exchange& Exchange::Text(int id, std::string& field, int byteLimit)
{
    if (Skipping())
        return *this;
    if (m_direction == Direction::Refresh) {
        // On Refresh, the edit's validator gets the field's limit, so typing is held to the same
        // byte count that ReadBack checks.
        if (auto* edit = m_dialog.ItemAs<QLineEdit>(id); edit && byteLimit > 0) {
            // The edit owns its validator; QLineEdit only hands it out as const.
            if (auto* validator = const_cast<Cp932Validator*>(dynamic_cast<const Cp932Validator*>(edit->validator())))
                validator->SetByteLimit(byteLimit);
        }
        m_dialog.SetItemText(id, field);
        return *this;
    }
    const std::optional<std::string> text = m_dialog.ItemText(id);
    if (!text) {
        Stop(id, NoCp932FormMessage);
        return *this;
    }
    // The limit is in bytes: with a limit of 10, five double-byte characters fit and a sixth does
    // not.
    if (byteLimit > 0 && static_cast<int>(text->size()) > byteLimit) {
        Stop(id, Message(QStringLiteral("%1バイト以内で入力してください。").arg(byteLimit).toUtf8().constData()));
        return *this;
    }
    // The field changes only after both checks pass.
    field = *text;
    return *this;
}

Exchange& Exchange::Int(int id, std::int32_t& field)
{
    if (Skipping())
        return *this;
    if (m_direction == Direction::Refresh) {
        m_dialog.SetItemText(id, std::to_string(field));
        return *this;
    }
    // An unconvertible text is parsed as empty, so the user is asked for an integer.
    const std::optional<std::int32_t> value = ParseInt(m_dialog.ItemText(id).value_or(std::string()));
    if (!value) {
        Stop(id, Message("整数を入力してください。"));
        return *this;
    }
    field = *value;
    return *this;
}

Exchange& Exchange::Shown(int id, std::int64_t value)
{
    // Shown values are for display only; ReadBack leaves them alone.
    if (!Skipping() && m_direction == Direction::Refresh)
        m_dialog.SetItemText(id, std::to_string(value));
    return *this;
}

Exchange& Exchange::Shown(int id, std::string_view text)
{
    if (!Skipping() && m_direction == Direction::Refresh)
        m_dialog.SetItemText(id, std::string(text));
    return *this;
}

Exchange& Exchange::Radio(int firstId, std::int32_t& field)
{
    if (Skipping())
        return *this;
    QButtonGroup* group = m_dialog.RadioGroup(firstId);
    if (!group)
        return *this;
    if (m_direction == Direction::ReadBack) {
        // checkedId is -1 when no radio of the group is checked.
        field = group->checkedId();
        return *this;
    }
    // Exclusivity is lifted so that a field matching no radio, such as -1, can leave every radio
    // unchecked.
    group->setExclusive(false);
    for (QAbstractButton* radio : group->buttons())
        radio->setChecked(group->id(radio) == field);
    group->setExclusive(true);
    return *this;
}

Exchange& Exchange::Check(int id, std::int32_t& field)
{
    if (Skipping())
        return *this;
    // SetCheck treats any nonzero field as checked, and ReadBack stores 1 or 0.
    if (m_direction == Direction::Refresh)
        m_dialog.SetCheck(id, field);
    else
        field = m_dialog.IsChecked(id);
    return *this;
}

}  // namespace platform
