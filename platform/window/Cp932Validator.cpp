/*
 * Checks edit text by converting it to code page 932 and measuring its bytes against an optional
 * limit, after first rewriting look-alike symbols in place when the edit maps them.
 */
#include "platform/window/Cp932Validator.h"

#include "platform/text/Convert.h"
#include "platform/text/TypedLookAlikes.h"

namespace platform {

Cp932Validator::Cp932Validator(int byteLimit, LookAlikes lookAlikes, QObject* parent)
    : QValidator(parent), m_byteLimit(byteLimit), m_lookAlikes(lookAlikes)
{
}

QValidator::State Cp932Validator::validate(QString& input, int&) const
{
    // Each look-alike and its replacement are one UTF-16 unit: the cursor stays where it was.
    if (m_lookAlikes == LookAlikes::Mapped)
        input = QString::fromStdU16String(cp932::MapTypedLookAlikes(input.toStdU16String()));
    QString convertible = input;
    // Each U+FFFD is left out of the conversion and counted as one byte instead. For example, "ab"
    // plus one U+FFFD under a limit of 2 gives 2 + 1 = 3, which is Invalid.
    const qsizetype replaced = convertible.count(QChar::ReplacementCharacter);
    convertible.remove(QChar::ReplacementCharacter);
    const std::optional<std::string> bytes = cp932::FromUtf16(convertible.toStdU16String());
    // Invalid, rather than Intermediate, makes the line edit refuse the keystroke outright.
    if (!bytes)
        return Invalid;
    if (m_byteLimit > 0 && static_cast<qsizetype>(bytes->size()) + replaced > m_byteLimit)
        return Invalid;
    return Acceptable;
}

}  // namespace platform
