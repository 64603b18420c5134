#pragma once
// Matching of texts against conditions, call by call: Match and
// MatchAnyCondition. Each call copies and folds the search string and splits
// the exclusion strings anew. Scans use CompiledConditions, which gives the
// same results and counts; this rendering is its reference.

#include <cstdint>
#include <string>

#include "settings/JobSettings.h"
#include "settings/SearchInf.h"
#include "settings/SearchList.h"

// Whether text is a hit for condition under job's UppChk, WidthFold and
// AllSkipNoUse. A hit cancelled by an exclusion string adds 1 to SkipCount.
// With UppChk 0 text is upper-cased in place, so callers pass a copy; width
// folding works on a copy of its own, since keyword classes see the text
// without it.
bool Match(const CSearchInf& condition, std::string& text, const JobSettings& job, std::int64_t& SkipCount);

// True when some enabled condition of list hits text. Conditions are tried in
// list order, disabled ones (SearchNotUse not 0) skipped; a hit cancelled by an
// exclusion string counts in SkipCount and the next condition is still tried.
// With UppChk 0 text is upper-cased in place, so callers pass a copy.
bool MatchAnyCondition(const SearchList& list, const JobSettings& job, std::string& text, std::int64_t& SkipCount);
