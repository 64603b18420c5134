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

// What else can show a file when the desktop has no viewer for it: the
// view commands use the companion program when one is set; the help and
// the Readme text have only the desktop.
enum class ViewerFallback { None, CompanionProgram };

// "表示ファイル<%s>が起動出来ませんでした。(%d)"; when the desktop has no
// viewer at all (31), a second line says what to do about it.
std::string ViewFailed(std::string_view file, int code, ViewerFallback fallback = ViewerFallback::None);

}  // namespace main_text
