/*
 * Checks that Cp932Validator rejects text that has no code page 932 encoding or whose encoded
 * bytes exceed its limit. It is tested both by calling validate directly and by typing into a
 * QLineEdit.
 */
#include "platform/window/Cp932Validator.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Cp932Validator, RefusesCharactersWithoutACodePage932FormAndTextOverTheByteLimit)
{
    // A limit of 0 accepts text of any length in these cases. あ takes two bytes, so it fails under
    // limit 1 and passes under limit 2.
    struct Case {
        int limit;
        QString text;
        QValidator::State expected;
    } const cases[] = {
        {0, QStringLiteral("検索abc"), QValidator::Acceptable},
        {0, QStringLiteral("😀"), QValidator::Invalid},
        {0, QStringLiteral("𠮷"), QValidator::Invalid},
        {0, QStringLiteral("a\uFFFDb"), QValidator::Acceptable},
        {1, QStringLiteral(","), QValidator::Acceptable},
        {1, QStringLiteral(",;"), QValidator::Invalid},
        {1, QStringLiteral("あ"), QValidator::Invalid},
        {2, QStringLiteral("あ"), QValidator::Acceptable},
        {1, QString(), QValidator::Acceptable},
    };
    for (const auto& c : cases) {
        platform::Cp932Validator validator(c.limit, platform::LookAlikes::Refused);
        QString text = c.text;
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos), c.expected) << c.text.toStdString() << " limit " << c.limit;
    }
}

TEST(Cp932Validator, StopsTypingAtTheByteLimit)
{
    QLineEdit edit;
    // The edit is the validator's QObject parent, so the edit deletes it. Typing b would make two
    // bytes, over the limit of 1, so b is refused and only a stays.
    edit.setValidator(new platform::Cp932Validator(1, platform::LookAlikes::Refused, &edit));
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    EXPECT_EQ(edit.text(), QStringLiteral("a"));
}

}  // namespace
