#pragma once
// Keeps out of an edit what the program could not take: characters that have
// no code page 932 form, and more bytes than the edit's limit. U+FFFD is let
// through, since it stands for bytes the program itself put there and that
// read back unchanged. An edit for search text may also take the symbols that
// input methods type under other code points (TypedLookAlikes.h): they are
// replaced in the edit by the code page's characters as they are typed, so
// that what the edit shows is what the program reads back.

#include <QValidator>

namespace platform {

// Whether an edit takes the input methods' look-alike symbols.
enum class LookAlikes { Refused, Mapped };

class Cp932Validator : public QValidator {
public:
    // byteLimit 0 means no limit.
    Cp932Validator(int byteLimit, LookAlikes lookAlikes, QObject* parent = nullptr);
    // An edit that refuses the look-alikes.
    explicit Cp932Validator(int byteLimit, QObject* parent = nullptr)
        : Cp932Validator(byteLimit, LookAlikes::Refused, parent)
    {
    }

    int ByteLimit() const { return m_byteLimit; }
    void SetByteLimit(int byteLimit) { m_byteLimit = byteLimit; }

    State validate(QString& input, int& pos) const override;

private:
    int m_byteLimit;
    LookAlikes m_lookAlikes;
};

}  // namespace platform
