#pragma once
// The main window's own texts (dialog titles, filters, questions, messages) as
// code page 932, each converted once from its UTF-8 spelling.

#include <string>
#include <string_view>

namespace main_text {

const std::string& SourceFileTitle();    // 元ファイル選択
const std::string& SourceFileFilter();
const std::string& ResultFileTitle();    // 抽出結果ファイル選択
const std::string& ResultFileFilter();
const std::string& FolderTitle();        // ディレクトリ選択
const std::string& ReloadQuestion();     // 再読込しますか？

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
