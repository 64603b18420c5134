// CSearchInf's own rules; matching a text against it is the engine's (ConditionMatch.h).

#include "settings/SearchInf.h"

bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

bool CSearchInf::IsMatchMode() const
{
    return WildMode != 0 && HasWildcard(SearchString);
}
