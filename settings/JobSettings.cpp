// The rules that tie JobSettings fields together.

#include "settings/JobSettings.h"

std::string ComentCharFor(int Coment)
{
    // NoComment and HashComment both fall to the default and give "#", as does any value outside 0
    // to 4, such as 9.
    switch (Coment) {
    case JobSettings::AtComment:
        return "@";
    case JobSettings::BangComment:
        return "!";
    case JobSettings::StarComment:
        return "*";
    default:
        return "#";
    }
}

bool GroupsHitsByCondition(const JobSettings& job)
{
    return job.ListSeq != 0 && job.AllCond == 0;
}
