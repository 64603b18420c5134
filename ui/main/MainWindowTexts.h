#pragma once
// The main window's own texts (dialog titles, filters, questions, messages) as
// code page 932.

#include <string>
#include <string_view>

#include "platform/text/Cp932Literal.h"

namespace main_text {

inline constexpr std::string_view SourceFileTitle = "元ファイル選択"_cp932;
inline constexpr std::string_view SourceFileFilter =
    "ﾃｷｽﾄﾌｧｲﾙ(*.txt;*.csv;*.dat)|*.txt;*.csv;*.dat|全てのﾌｧｲﾙ(*.*)|*.*||"_cp932;
inline constexpr std::string_view ResultFileTitle = "抽出結果ファイル選択"_cp932;
inline constexpr std::string_view ResultFileFilter =
    "ﾃｷｽﾄﾌｧｲﾙ(*.txt;*.csv;*.dat;*.tag)|*.txt;*.csv;*.dat;*.tag|全てのﾌｧｲﾙ(*.*)|*.*||"_cp932;
inline constexpr std::string_view FolderTitle = "ディレクトリ選択"_cp932;
inline constexpr std::string_view ReloadQuestion = "再読込しますか？"_cp932;

// "%s 【現在のﾌｫﾙﾀﾞ=%s】" with the folder title and folder.
std::string FolderTitleWith(std::string_view folder);

}  // namespace main_text
