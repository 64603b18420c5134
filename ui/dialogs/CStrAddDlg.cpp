/*
 * Edits one search condition on copies of the record's fields. OnInitDialog copies the fields in
 * and pushes them to the controls, DoDataExchange moves values between controls and copies, and
 * only OnOK writes them back to the record once its checks pass. Both checkboxes re-run the
 * enabling rules, and each keyword button puts its class's keyword text into the search field.
 */
#include "ui/dialogs/CStrAddDlg.h"

#include <QWidget>

#include <array>
#include <utility>

#include "engine/Keywords.h"
#include "platform/text/Cp932Literal.h"
#include "platform/window/Exchange.h"
#include "platform/window/Fonts.h"
#include "platform/window/WindowPrompter.h"
#include "settings/SearchInf.h"
#include "ui/sample/CSampleCodeDlg.h"

namespace {

constexpr int SearchStringEdit = 1016;
constexpr int SkipUseCheck = 1125;
constexpr int SkipStrEdit = 1026;
constexpr int NotUseCheck = 1126;
constexpr int WildModeCheck = 1127;
constexpr int SampleButton = 1080;

// Each keyword button and the class of the keyword it inserts.
constexpr std::array<std::pair<int, ClassMask>, 19> KeywordButtons = {{
    {1091, ClassBit::HalfDigit},
    {1092, ClassBit::HalfAlpha},
    {1093, ClassBit::HalfPunct},
    {1094, ClassBit::HalfKana},
    {1095, ClassBit::HalfControl},
    {1086, ClassBit::Symbol1},
    {1087, ClassBit::Symbol2},
    {1088, ClassBit::FullAlnum},
    {1089, ClassBit::Hiragana},
    {1090, ClassBit::Katakana},
    {1082, ClassBit::Greek},
    {1083, ClassBit::Cyrillic},
    {1084, ClassBit::Kanji1},
    {1085, ClassBit::Kanji2},
    {1076, ClassBit::Special},
    {1078, ClassBit::UserDefined},
    {1079, ClassBit::Extended},
    {1081, ClassBit::FullSmall},
    {1096, ClassBit::FullCapital},
}};

// Looks up the keyword text for a class in SpecialKeywords. A class with no entry gives an empty
// view, so its button would empty the search string.
std::string_view KeywordOf(ClassMask keywordClass)
{
    for (const SpecialKeyword& keyword : SpecialKeywords)
        if (keyword.Class == keywordClass)
            return keyword.Text;
    return {};
}

constexpr std::string_view NoSkipStrMessage = "除外文字列を入力して下さい。"_cp932;

}  // namespace

CStrAddDlg::CStrAddDlg(CSearchInf& record, StrAddMode mode, QWidget* owner)
    : CToolTipDialog(TemplateId, owner), m_record(record), m_mode(mode)
{
    OnCommand(NotUseCheck, [this] { SwitchClicked(); });
    OnCommand(SkipUseCheck, [this] { SwitchClicked(); });
    for (const auto& [id, keywordClass] : KeywordButtons)
        OnCommand(id, [this, keyword = KeywordOf(keywordClass)] { InsertKeyword(keyword); });
    OnCommand(SampleButton, [this] { ShowSamples(); });
}

bool CStrAddDlg::OnInitDialog()
{
    const bool result = CToolTipDialog::OnInitDialog();
    setWindowTitle(m_mode == StrAddMode::Add ? QStringLiteral("検索文字列の追加") : QStringLiteral("検索文字列の変更"));
    m_searchNotUse = m_record.SearchNotUse;
    m_wildMode = m_record.WildMode;
    m_searchString = m_record.SearchString;
    m_skipUse = m_record.SkipUse;
    m_skipStr = m_record.SkipStr;
    // Both text fields get a fixed-pitch font.
    for (int id : {SearchStringEdit, SkipStrEdit})
        Item(id)->setFont(platform::FixedPitchFont());
    // Refresh pushes the copied values into the controls before ApplyEnabling uses the flags.
    Refresh();
    ApplyEnabling();
    return result;
}

void CStrAddDlg::DoDataExchange(platform::Exchange& exchange)
{
    // The flags first: the enabling rules need them even when a text is refused.
    exchange.Check(NotUseCheck, m_searchNotUse)
        .Check(WildModeCheck, m_wildMode)
        .Check(SkipUseCheck, m_skipUse)
        .Text(SearchStringEdit, m_searchString)
        .Text(SkipStrEdit, m_skipStr);
}

void CStrAddDlg::OnOK()
{
    // If ReadBack refuses a text, the dialog stays open and the record is untouched.
    if (!ReadBack())
        return;
    if (m_skipUse != 0 && m_skipStr.empty()) {
        platform::CurrentPrompter().Tell(NoSkipStrMessage, platform::MessageIcon::Stop);
        Item(SkipStrEdit)->setFocus();
        return;
    }
    // An empty search string is refused without a message; only the focus moves to its field.
    if (m_searchString.empty()) {
        Item(SearchStringEdit)->setFocus();
        return;
    }
    m_record.SearchNotUse = m_searchNotUse;
    m_record.WildMode = m_wildMode;
    m_record.SearchString = m_searchString;
    m_record.SkipUse = m_skipUse;
    m_record.SkipStr = m_skipStr;
    EndDialog(1);
}

void CStrAddDlg::SwitchClicked()
{
    // A refused text has been reported; the flags, read first, are taken anyway.
    ReadBack();
    ApplyEnabling();
}

void CStrAddDlg::ApplyEnabling()
{
    // Only the value 1 disables the condition's controls; the disable box itself always stays
    // enabled. The exclusion field also needs SkipUse to be nonzero; for example, SkipUse 0 greys
    // it even when the condition is in use.
    const bool usable = m_searchNotUse != 1;
    for (int id : {SearchStringEdit, WildModeCheck, SampleButton, SkipUseCheck})
        SetItemEnabled(id, usable);
    for (const auto& [id, keywordClass] : KeywordButtons)
        SetItemEnabled(id, usable);
    SetItemEnabled(SkipStrEdit, usable && m_skipUse != 0);
}

void CStrAddDlg::InsertKeyword(std::string_view keyword)
{
    // The keyword replaces the whole search string instead of being inserted at the cursor.
    m_searchString = keyword;
    SetItemText(SearchStringEdit, m_searchString);
}

void CStrAddDlg::ShowSamples()
{
    CSampleCodeDlg samples(this);
    samples.DoModal();
}
