#pragma once
// The extraction written the plain way, record by record, as the reference
// the engine's scan is checked against: each file's bytes are cut into
// records one by one, each record is split into the file's largest field
// count, and each text is tested with the call-by-call matcher
// (MatchAnyCondition, Match) on a copy; with AllCond every enabled condition
// is tested on every text of every record. Nothing here shares the
// engine's reading, candidate search or record testing; it shares only the
// rules of single steps (SplitFields, CountFields, the matcher, delimiter
// detection, field-number parsing).

#include <cstdint>
#include <string>
#include <vector>

#include "settings/JobSettings.h"
#include "settings/SearchList.h"

struct ReferenceResult {
    std::string result;  // the result file's bytes, CR LF line ends
    std::int64_t HitCount = 0;
    std::int64_t SkipCount = 0;
    // Pumps of the progress display: before records 1, 101, 201, ... of
    // every pass, after the last record when its number is due, and once
    // before a directory run lists its (single) directory.
    std::int64_t pumps = 0;
};

// The hits of job over files (paths as the run names them in tag-jump lines),
// in order. job.FileKind, SearchKind, ... are read as the run reads them; the
// delimiter and field count are found per file the way the survey finds them.
ReferenceResult ReferenceExtraction(const JobSettings& job, const SearchList& list,
                                    const std::vector<std::string>& files);
