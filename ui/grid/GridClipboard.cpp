/*
 * Turns the selection into clipboard text, and clipboard text into rows of fields, with Trimmed
 * and Fields splitting each line for PastedFields.
 */
#include "ui/grid/GridClipboard.h"

namespace grid {
namespace {

std::string_view Trimmed(std::string_view field)
{
    constexpr std::string_view kBlanks = " \r";
    const std::size_t first = field.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // A non-blank character was found, so find_last_not_of cannot return npos here.
    return field.substr(first, field.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields;
    for (;;) {
        // Every line gives at least one field; "a,,b\t" splits into a, empty, b, empty.
        const std::size_t end = line.find_first_of("\t,");
        fields.emplace_back(Trimmed(line.substr(0, end)));
        if (end == std::string_view::npos)
            return fields;
        line.remove_prefix(end + 1);
    }
}

}  // namespace

std::string SelectionText(const GridModel& model)
{
    const CellRange range = model.SelectionBounds();
    std::string text;
    if (!range.IsValid())
        return text;
    const std::set<CellPos>& selected = model.Selected();
    for (int row = range.top; row <= range.bottom; ++row) {
        if (model.GetRowHeight(row) <= 0)
            continue;
        for (int column = range.left; column <= range.right; ++column) {
            if (model.GetColumnWidth(column) <= 0)
                continue;
            // Example: a 2 by 2 range with only the top-left cell A and the bottom-right cell D
            // selected gives A, tab, CR LF, tab, D.
            if (selected.count({row, column}))
                text += model.GetItemText(row, column);
            if (column != range.right)
                text += '\t';
        }
        if (row != range.bottom)
            text += "\r\n";
    }
    return text;
}

std::vector<std::vector<std::string>> PastedFields(std::string_view text)
{
    std::vector<std::vector<std::string>> lines;
    // Empty text gives no lines; a blank line in the middle gives one empty field.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(Fields(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace grid
