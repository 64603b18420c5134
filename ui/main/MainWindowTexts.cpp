/*
 * Fills the folder title and a folder into the folder dialog's title text, in code page 932.
 */
#include "ui/main/MainWindowTexts.h"

#include "engine/Messages.h"
#include "platform/text/Cp932Literal.h"

namespace main_text {

std::string FolderTitleWith(std::string_view folder)
{
    return msg::FillIn("%s 【現在のﾌｫﾙﾀﾞ=%s】"_cp932, {FolderTitle, folder});
}

}  // namespace main_text
