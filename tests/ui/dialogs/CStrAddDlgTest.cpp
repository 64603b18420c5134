// The condition editor driven with clicks and typing, in add and edit mode.
#include "ui/dialogs/CStrAddDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/window/support/Typing.h"
#include "settings/SearchInf.h"
#include "tests/platform/window/support/ScriptedPrompter.h"
#include "ui/sample/CSampleCodeDlg.h"

namespace {

using testing_support::Cp932;

// The keyword buttons, listed in the same order as the cases of the keyword test.
constexpr int KeywordButtonIds[] = {1091, 1092, 1093, 1094, 1095, 1086, 1087, 1088, 1089, 1090,
                                    1082, 1083, 1084, 1085, 1076, 1078, 1079, 1081, 1096};

// The controls that follow the disabled flag, apart from the exclusion edit.
std::vector<int> ConditionControls()
{
    // These are enabled exactly when the condition is not disabled; the exclusion edit 1026 also
    // needs the exclusion flag and is checked on its own.
    std::vector<int> ids{1016, 1127, 1080, 1125};
    ids.insert(ids.end(), std::begin(KeywordButtonIds), std::end(KeywordButtonIds));
    return ids;
}

// Compares only the five fields the dialog reads and writes, so a test can check that a record is
// unchanged or back to its defaults.
bool SameCondition(const CSearchInf& a, const CSearchInf& b)
{
    return a.SearchNotUse == b.SearchNotUse && a.WildMode == b.WildMode && a.SearchString == b.SearchString &&
           a.SkipUse == b.SkipUse && a.SkipStr == b.SkipStr;
}

// record is passed to each dialog and read back after it closes. It is declared before m_dialog,
// so it outlives every dialog.
class CStrAddDlgTest : public testing::Test {
protected:
    CStrAddDlg& Open(StrAddMode mode)
    {
        m_dialog = std::make_unique<CStrAddDlg>(record, mode);
        m_dialog->Create();
        return *m_dialog;
    }
    CStrAddDlg& Dialog() { return *m_dialog; }
    void Click(int id) { QTest::mouseClick(Dialog().ItemAs<QAbstractButton>(id), Qt::LeftButton); }
    void Type(int id, const QString& text) { testing_support::TypeText(Dialog().Item(id), text); }
    bool Closed() const { return !m_dialog->isVisible(); }

    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};
    CSearchInf record;

private:
    std::unique_ptr<CStrAddDlg> m_dialog;
};

TEST_F(CStrAddDlgTest, AddModeOpensWithItsCaptionAnEmptySearchStringTheWildcardBoxTickedAndTheExclusionEditDisabled)
{
    Open(StrAddMode::Add);
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("検索文字列の追加"));
    EXPECT_EQ(Dialog().ItemText(1016), "");
    EXPECT_EQ(Dialog().ItemText(1026), "");
    EXPECT_EQ(Dialog().IsChecked(1127), 1);
    EXPECT_EQ(Dialog().IsChecked(1125), 0);
    EXPECT_EQ(Dialog().IsChecked(1126), 0);
    EXPECT_FALSE(Dialog().IsItemEnabled(1026));
    EXPECT_TRUE(Dialog().IsItemEnabled(1016));
}

TEST_F(CStrAddDlgTest, TheSearchAndExclusionEditsUseTheFixedPitchFont)
{
    Open(StrAddMode::Add);
    for (int id : {1016, 1026}) {
        // The two edits use the fixed-pitch IPAGothic at 9 points, while the dialog keeps the
        // proportional IPAPGothic.
        EXPECT_EQ(Dialog().Item(id)->font().family(), QStringLiteral("IPAGothic")) << id;
        EXPECT_EQ(Dialog().Item(id)->font().pointSize(), 9) << id;
    }
    EXPECT_EQ(Dialog().font().family(), QStringLiteral("IPAPGothic"));
}

TEST_F(CStrAddDlgTest, EditModeOpensWithItsCaptionAndShowsTheConditionsFields)
{
    record.SearchNotUse = 0;
    record.WildMode = 0;
    record.SearchString = Cp932("東京*");
    record.SkipUse = 1;
    record.SkipStr = Cp932("大阪,ソ?");
    Open(StrAddMode::Edit);
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("検索文字列の変更"));
    EXPECT_EQ(Dialog().ItemText(1016), Cp932("東京*"));
    EXPECT_EQ(Dialog().ItemText(1026), Cp932("大阪,ソ?"));
    // WildMode 0 shows as an unticked wildcard box, and SkipUse 1 as a ticked exclusion box.
    EXPECT_EQ(Dialog().IsChecked(1127), 0);
    EXPECT_EQ(Dialog().IsChecked(1125), 1);
    EXPECT_EQ(Dialog().IsChecked(1126), 0);
    EXPECT_TRUE(Dialog().IsItemEnabled(1026));
}

TEST_F(CStrAddDlgTest, TheDisabledFlagAndTheExclusionFlagEnableTheControlsAsTheyAreClicked)
{
    struct Case {
        int notUse, skipUse;
    };
    // All four combinations of the two flags; the record is reset each round because the fixture
    // lasts for the whole loop.
    for (const Case c : {Case{1, 1}, Case{1, 0}, Case{0, 1}, Case{0, 0}}) {
        record = CSearchInf();
        record.SearchNotUse = c.notUse;
        record.SkipUse = c.skipUse;
        record.SkipStr = "x";
        record.SearchString = "s";
        Open(StrAddMode::Edit);
        // Condition controls follow the disabled flag. The exclusion edit needs both the flag
        // clear and exclusion on. The disabled box, OK and Cancel stay enabled in every state.
        const auto expectEnabling = [&](int notUse, int skipUse) {
            for (int id : ConditionControls())
                EXPECT_EQ(Dialog().IsItemEnabled(id), notUse != 1) << id << " notUse " << notUse;
            EXPECT_EQ(Dialog().IsItemEnabled(1026), notUse != 1 && skipUse != 0) << notUse << skipUse;
            for (int id : {1126, 1, 2})
                EXPECT_TRUE(Dialog().IsItemEnabled(id)) << id;
        };
        expectEnabling(c.notUse, c.skipUse);
        // Clicking the disabled box flips the flag, and the enabling follows at once.
        Click(1126);
        expectEnabling(1 - c.notUse, c.skipUse);
        // Only a condition that started disabled is enabled now, so the exclusion box can be
        // clicked. Otherwise that box is disabled and a click on it would change nothing.
        if (c.notUse == 1) {
            Click(1125);
            expectEnabling(0, 1 - c.skipUse);
        }
    }
}

TEST_F(CStrAddDlgTest, EachKeywordButtonReplacesTheSearchStringWithItsKeywordAndKeepsTheRest)
{
    struct Case {
        int id;
        const char* keyword;
        std::size_t bytes;
    };
    // bytes is the stored size in code page 932, where each full-width character takes two bytes
    // and # and @ one. For example, "#数字#" gives 1 + 2 + 2 + 1 = 6 and "@全角小文字@" gives 1 + 10 + 1
    // = 12.
    const Case cases[] = {
        {1091, "#数字#", 6},       {1092, "#英字#", 6},       {1093, "#区切#", 6},     {1094, "#カナ#", 6},
        {1095, "#制御#", 6},       {1086, "@記号１@", 8},     {1087, "@記号２@", 8},   {1088, "@英数字@", 8},
        {1089, "@ひら@", 6},       {1090, "@カナ@", 6},       {1082, "@ギリシャ@", 10}, {1083, "@ロシア@", 8},
        {1084, "@第１水準@", 10},  {1085, "@第２水準@", 10},  {1076, "@特殊@", 6},     {1078, "@外字@", 6},
        {1079, "@拡張@", 6},       {1081, "@全角小文字@", 12}, {1096, "@全角大文字@", 12},
    };
    for (const Case& c : cases) {
        record = CSearchInf();
        Open(StrAddMode::Add);
        Type(1016, QStringLiteral("typed 文字"));
        Click(1125);
        Type(1026, QStringLiteral("ex,除外"));
        // Unticks the wildcard box that add mode starts ticked, so WildMode is expected to be 0.
        Click(1127);
        // The keyword replaces the typed text rather than being inserted into it.
        Click(c.id);
        EXPECT_EQ(Dialog().ItemText(1016), Cp932(c.keyword)) << c.id;
        EXPECT_EQ(Dialog().ItemText(1026), Cp932("ex,除外")) << c.id;
        Click(1);
        ASSERT_TRUE(Closed()) << c.id;
        EXPECT_EQ(record.SearchString, Cp932(c.keyword)) << c.id;
        EXPECT_EQ(record.SearchString.size(), c.bytes) << c.id;
        EXPECT_EQ(record.SkipUse, 1);
        EXPECT_EQ(record.SkipStr, Cp932("ex,除外"));
        EXPECT_EQ(record.WildMode, 0);
    }
}

TEST_F(CStrAddDlgTest, OkWithAnEmptySearchStringStaysOpenWithoutAMessageEvenForADisabledCondition)
{
    for (int notUse : {0, 1}) {
        record = CSearchInf();
        record.SearchNotUse = notUse;
        Open(StrAddMode::Add);
        Click(1);
        EXPECT_FALSE(Closed()) << notUse;
        EXPECT_TRUE(prompter.messages.empty());
        // The expected record is a fresh one with only the disabled flag set, so no field was
        // written.
        EXPECT_TRUE(SameCondition(record, [&] {
            CSearchInf fresh;
            fresh.SearchNotUse = notUse;
            return fresh;
        }()));
    }
}

TEST_F(CStrAddDlgTest, OkWithTheExclusionTickedAndNoExclusionStringsSaysSoAndStaysOpen)
{
    Open(StrAddMode::Add);
    Type(1016, QStringLiteral("abc"));
    Click(1125);
    Click(1);
    EXPECT_FALSE(Closed());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("除外文字列を入力して下さい。"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_EQ(record.SearchString, "");

    // Now the exclusion strings are given but the search string is cleared: OK refuses again
    // without a second message and still writes nothing.
    Type(1026, QStringLiteral("x"));
    Dialog().ItemAs<QLineEdit>(1016)->clear();
    Click(1);
    EXPECT_FALSE(Closed());
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(SameCondition(record, CSearchInf()));
}

TEST_F(CStrAddDlgTest, OkWritesTheFiveFieldsExactlyAsTyped)
{
    record.SearchString = "old";
    record.SkipStr = "old skip";
    Open(StrAddMode::Edit);
    Dialog().ItemAs<QLineEdit>(1016)->clear();
    // Leading and trailing spaces are kept, and the exclusion list below is stored with its spaces
    // and empty item untouched.
    Type(1016, QStringLiteral(" 新しい*文字 "));
    Click(1127);
    Click(1125);
    Dialog().ItemAs<QLineEdit>(1026)->clear();
    Type(1026, QStringLiteral("a, b,,ｶﾅ"));
    Click(1126);
    Click(1);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Dialog().result(), 1);
    EXPECT_EQ(record.SearchNotUse, 1);
    EXPECT_EQ(record.WildMode, 0);
    EXPECT_EQ(record.SearchString, Cp932(" 新しい*文字 "));
    EXPECT_EQ(record.SkipUse, 1);
    EXPECT_EQ(record.SkipStr, Cp932("a, b,,ｶﾅ"));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CStrAddDlgTest, SymbolsAnInputMethodTypesUnderOtherCodePointsAreTakenAsTheCodePagesCharacters)
{
    Open(StrAddMode::Add);
    // 〜 − ‖ — ¢ £ ¬ as an input method commits them.
    Type(1016, QStringLiteral("10\u301C20\u2212\u2016\u2014\u00A2\u00A3\u00AC"));
    Click(1125);
    Type(1026, QStringLiteral("\u301C\u00A5x"));  // ¥ has no code page 932 form and is not taken
    // The edits show what will be stored.
    EXPECT_EQ(Dialog().ItemAs<QLineEdit>(1016)->text(), QStringLiteral("10～20－∥―￠￡￢"));
    EXPECT_EQ(Dialog().ItemAs<QLineEdit>(1026)->text(), QStringLiteral("～x"));
    Click(1);
    ASSERT_TRUE(Closed());
    // Expected as raw bytes rather than through Cp932, so each symbol's stored code is pinned
    // exactly.
    EXPECT_EQ(record.SearchString, "10\x81\x60" "20\x81\x7C\x81\x61\x81\x5C\x81\x91\x81\x92\x81\xCA");
    EXPECT_EQ(record.SkipStr, "\x81\x60x");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CStrAddDlgTest, CancelByButtonEscapeOrCloseBoxLeavesTheConditionUnchanged)
{
    enum class Way { Button, Escape, CloseBox };
    for (Way way : {Way::Button, Way::Escape, Way::CloseBox}) {
        record = CSearchInf();
        record.SearchString = "keep";
        record.SkipUse = 1;
        record.SkipStr = "skip";
        const CSearchInf before = record;
        Open(StrAddMode::Edit);
        // Changes made before cancelling must not reach the record.
        Type(1016, QStringLiteral("more"));
        Click(1126);
        Click(1127);
        switch (way) {
        case Way::Button:
            Click(2);
            break;
        case Way::Escape:
            QTest::keyClick(Dialog().Item(1016), Qt::Key_Escape);
            break;
        case Way::CloseBox:
            Dialog().close();
            break;
        }
        EXPECT_TRUE(Closed()) << static_cast<int>(way);
        EXPECT_EQ(Dialog().result(), 2);
        EXPECT_TRUE(SameCondition(record, before)) << static_cast<int>(way);
    }
}

TEST_F(CStrAddDlgTest, TheSampleButtonShowsTheCodeTableModallyAndEnterEscapeOrTheCloseBoxEndIt)
{
    Open(StrAddMode::Add);
    Type(1016, QStringLiteral("abc"));
    enum class Way { Enter, Escape, CloseBox };
    for (const Way way : {Way::Enter, Way::Escape, Way::CloseBox}) {
        QString caption;
        bool gridFocused = false;
        // The click below runs the code table modally and returns only after it ends. The checks
        // are therefore made from this timer, which fires inside that modal loop.
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* samples = dynamic_cast<CSampleCodeDlg*>(QApplication::activeModalWidget());
            // The timer keeps firing until the code table is the active modal widget.
            if (!samples)
                return;
            // Stopped first so that the closing code below runs once only.
            answer.stop();
            caption = samples->windowTitle();
            gridFocused = samples->focusWidget() == &samples->Grid();
            switch (way) {
            case Way::Enter:
                QTest::keyClick(&samples->Grid(), Qt::Key_Return);
                break;
            case Way::Escape:
                QTest::keyClick(&samples->Grid(), Qt::Key_Escape);
                break;
            case Way::CloseBox:
                samples->close();
                break;
            }
        });
        answer.start();
        Click(1080);
        EXPECT_EQ(caption, QStringLiteral("サンプル表示")) << static_cast<int>(way);
        EXPECT_TRUE(gridFocused) << static_cast<int>(way);
        // Nothing modal is left once the code table ends, and the editor stays open with its text
        // and the record untouched.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << static_cast<int>(way);
        EXPECT_FALSE(Closed());
        EXPECT_EQ(Dialog().ItemText(1016), "abc");
        EXPECT_TRUE(SameCondition(record, CSearchInf()));
    }
}

TEST_F(CStrAddDlgTest, ControlsWithATextInTheStringTableShowItAsTheirTooltip)
{
    Open(StrAddMode::Add);
    EXPECT_EQ(Dialog().Item(1)->toolTip(), QStringLiteral("抽出処理を実行します。"));
    EXPECT_EQ(Dialog().Item(1016)->toolTip(), QStringLiteral("リストに追加する検索文字列を入力します。"));
    EXPECT_EQ(Dialog().Item(1026)->toolTip(), QStringLiteral("カンマで区切って複数指定、ワイルドカード可"));
    EXPECT_EQ(Dialog().Item(1091)->toolTip(), QStringLiteral("0123456789"));
    // Cancel has no text in the table and so no tooltip.
    EXPECT_EQ(Dialog().Item(2)->toolTip(), QString());
}

}  // namespace
