// Icon 128: the application icon, a magnifying glass over a page of text;
// and the same picture drawn again at 16 pixels for the desktop's small
// icons, where halving the original would blur its lines into grey.
#include "resources/Palette.h"
#include "resources/Pictures.h"

namespace res::pictures {
namespace {

// Thirty-two strings of thirty-two characters, matching the 32 by 32 given to kApplicationIcon.
// Each character is a key looked up in kPalette, and a character the palette lacks is left
// transparent. Every row must keep the same length, because the width is stated apart from the
// strings.
constexpr const char* kRows[] = {
    "                                ",
    "   ###############              ",
    "   #wwwwwwwwwwwww##             ",
    "   #wwwwwwwwwwwww#f#            ",
    "   #wwwwwwwwwwwww#ff#           ",
    "   #wwwwwwwwwwwww#fff#          ",
    "   #wwwwwwwwwwwww######         ",
    "   #wwwwwwwwwwwwwwwwww#         ",
    "   #wwwwwwwwwwwwwwwwww#         ",
    "   #wwllllllllwwwwwwww#         ",
    "   #wwwwwwwwwwwwwwrwww#         ",
    "   #wwwwwwwwwwwrrrrrrr#         ",
    "   #wwllllllllrrrrrrrrr         ",
    "   #wwwwwwwwwrrrgggggrrr        ",
    "   #wwwwwwwwrrrgggggggrrr       ",
    "   #wwllllllrrggssgggggrr       ",
    "   #wwwwwwwwrrggsggggggrr       ",
    "   #wwwwwwwrrrgggggggggrrr      ",
    "   #wwllllllrrgggggggggrr       ",
    "   #wwwwwwwwrrgggggggggrr       ",
    "   #wwwwwwwwrrrgggggggrrr       ",
    "   #wwlllllllrrrgggggrrr        ",
    "   #wwwwwwwwwwrrrrrrrrrhh       ",
    "   #wwwwwwwwwwwrrrrrrr#hhh      ",
    "   #wwllllllllllllrwww# hhh     ",
    "   #wwwwwwwwwwwwwwwwww#  hhh    ",
    "   #wwwwwwwwwwwwwwwwww#   hhh   ",
    "   #wwllllllllwwwwwwww#    hhh  ",
    "   #wwwwwwwwwwwwwwwwww#     hhh ",
    "   #wwwwwwwwwwwwwwwwww#      hh ",
    "   ####################         ",
    "                                ",
};

// Drawn by hand rather than scaled, so each stroke stays one whole pixel. It uses the same keys
// and the same kPalette, so a key has the same colour at both sizes.
constexpr const char* kSmallRows[] = {
    "                ",
    " #######        ",
    " #wwwww##       ",
    " #wwwww#f#      ",
    " #wwwww####     ",
    " #wwwwwwww#     ",
    " #wlllllrrr     ",
    " #wwwwwrgggr    ",
    " #wlllrgsgggr   ",
    " #wwwwrgggggr   ",
    " #wlllrgggggr   ",
    " #wwwwwrgggrh   ",
    " #wlllwwrrr hh  ",
    " #wwwwwwww#  hh ",
    " #wlllllww#   hh",
    " ##########    h",
};

}  // namespace

// The width and height here must agree with the row count and row length of the table they name.
const PixelArt kApplicationIcon = {32, 32, kPalette, kRows};
const PixelArt kApplicationIconSmall = {16, 16, kPalette, kSmallRows};

}  // namespace res::pictures
