#pragma once
// The pictures among the resources: the application icon and the progress
// animation; found by number through Resources.h.

#include "resources/Template.h"

namespace res::pictures {

extern const PixelArt kApplicationIcon;
extern const PixelArt kApplicationIconSmall;  // 16 x 16, for the desktop's icon theme
extern const Animation kProgressLoop;

}  // namespace res::pictures
