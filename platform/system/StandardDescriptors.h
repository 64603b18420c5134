#pragma once
// A program started with standard input, output or error closed (`2>&-`) would
// hand the first file it opens that descriptor, and its messages would then
// land in that file. Opening /dev/null on the closed ones first keeps the
// three numbers taken.

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed: for
// reading on 0, for writing on 1 and 2. Call it first thing in main.
void OpenClosedStandardDescriptors();

}  // namespace platform
