// The keyword texts and the captions of the condition editor's buttons.

#include "engine/Keywords.h"

#include <algorithm>

#include "platform/text/Cp932Literal.h"

// Each entry pairs the keyword's text, wrapped in # or @, with the button's caption and the class
// it stands for. Captions repeat (two entries share one caption), but lookups go by Text alone,
// which is distinct in each entry.
const std::array<SpecialKeyword, 19> SpecialKeywords = {{
    {"#数字#"_cp932, "数字"_cp932, ClassBit::HalfDigit},
    {"#英字#"_cp932, "英字"_cp932, ClassBit::HalfAlpha},
    {"#区切#"_cp932, "区切"_cp932, ClassBit::HalfPunct},
    {"#カナ#"_cp932, "カナ"_cp932, ClassBit::HalfKana},
    {"#制御#"_cp932, "制御"_cp932, ClassBit::HalfControl},
    {"@記号１@"_cp932, "記号1"_cp932, ClassBit::Symbol1},
    {"@記号２@"_cp932, "記号2"_cp932, ClassBit::Symbol2},
    {"@英数字@"_cp932, "英数字"_cp932, ClassBit::FullAlnum},
    {"@ひら@"_cp932, "ひら"_cp932, ClassBit::Hiragana},
    {"@カナ@"_cp932, "カナ"_cp932, ClassBit::Katakana},
    {"@ギリシャ@"_cp932, "ｷﾞﾘｼｬ"_cp932, ClassBit::Greek},
    {"@ロシア@"_cp932, "ﾛｼｱ"_cp932, ClassBit::Cyrillic},
    {"@特殊@"_cp932, "特殊"_cp932, ClassBit::Special},
    {"@第１水準@"_cp932, "第1漢"_cp932, ClassBit::Kanji1},
    {"@第２水準@"_cp932, "第2漢"_cp932, ClassBit::Kanji2},
    {"@外字@"_cp932, "外字"_cp932, ClassBit::UserDefined},
    {"@拡張@"_cp932, "拡張"_cp932, ClassBit::Extended},
    {"@全角小文字@"_cp932, "全角小文字"_cp932, ClassBit::FullSmall},
    {"@全角大文字@"_cp932, "全角大文字"_cp932, ClassBit::FullCapital},
}};

// An exact, case-sensitive match of the whole text against each Text in table order. Text with
// spaces or extra characters around a keyword is not found, and nullopt means the text is no
// keyword.
std::optional<ClassMask> FindKeyword(std::string_view text)
{
    const auto found = std::find_if(SpecialKeywords.begin(), SpecialKeywords.end(),
                                    [&](const SpecialKeyword& keyword) { return keyword.Text == text; });
    if (found == SpecialKeywords.end())
        return std::nullopt;
    return found->Class;
}
