// The one rule that ties two JobSettings fields together.

#include "settings/JobSettings.h"

std::string ComentCharFor(int Coment)
{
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
