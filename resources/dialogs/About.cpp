// Template 100: the About box.
#include "resources/Resources.h"
#include "resources/dialogs/Dialogs.h"

namespace res::dialogs {
namespace {

// Fields after cy keep their defaults: no style, no byte limit and TopLeft anchors, which have no
// effect because the box is not Sizable. Labels 1056 and 1058 have identifiers and can be
// addressed by number, while the other labels are kNoId. The OK button, id 1, is the DefPushButton
// that Enter presses.
constexpr Control kControls[] = {
    // id    kind                 text                           x    y   cx   cy  style
    {kNoId, Kind::Icon,          "",                             5,  30,  20,  20},
    {kNoId, Kind::Label,         "Lodestrel",                   30,   5,  45,  10},
    {1056,  Kind::Label,         "ver",                         81,   5,  79,  10},
    {1058,  Kind::Label,         "Copyright (C) Orvik",         30,  15, 161,   8},
    {1036,  Kind::Edit,          "",                            30,  25, 250,  65, MultiLine | ReadOnly | VScroll},
    {1,     Kind::DefPushButton, "OK",                         285,   5,  45,  14},
    {105,   Kind::PushButton,    "Readme表示",                 285,  50,  45,  14},
    {104,   Kind::PushButton,    "ﾎｰﾑﾍﾟｰｼﾞ",                   285,  70,  45,  14},
};

}  // namespace

// Without Sizable the box keeps its 335 by 95 client size, and menuId 0 gives it no menu bar.
const DialogTemplate kAbout = {
    kAboutDialog, "Lodestrelのﾊﾞｰｼﾞｮﾝ情報", 335, 95, "ＭＳ Ｐゴシック", 9, Caption | SysMenu, 0, kControls,
};

}  // namespace res::dialogs
