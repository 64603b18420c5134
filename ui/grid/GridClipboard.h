#pragma once
// The grid's cells as clipboard text and back, on code page 932 bytes: a
// copy is the bounding range of the selected cells, shown rows and columns
// only, tab between cells and CR LF between rows, an unselected cell of the
// range giving an empty field. Pasted text is split into lines and fields.

#include <string>
#include <string_view>
#include <vector>

#include "ui/grid/GridModel.h"

namespace grid {

std::string SelectionText(const GridModel& model);

// Lines end at LF; fields end at a tab or a comma. Each field loses the
// blanks and carriage returns around it. The empty line after a final line
// end is no line: text copied from a table usually ends with one.
std::vector<std::vector<std::string>> PastedFields(std::string_view text);

}  // namespace grid
