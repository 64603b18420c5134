// Template 102: the main window.
#include "resources/Resources.h"
#include "resources/dialogs/Dialogs.h"

namespace res::dialogs {
namespace {

// Radio groups run from one Group control to the next. Radios 1042 and 1049 form one group, and
// the five file-kind radios from 1040 to 1041 form another. Radios 1044 and 1045 make a third, and
// 1060, 1063 and 1061 make the last, which runs to the end of the table. Edit 1032 has a byte
// limit of 1, so it holds one single-byte character and no double-byte one. Edit 1005 takes any
// characters, while 1002 takes only digits. No control is a DefPushButton, so the template binds
// Enter to no button.
constexpr Control kControls[] = {
    // The source and result paths widen with the window and their buttons keep to its right
    // edge; the condition list takes the growth in both directions; all below it keeps to
    // the bottom edge.
    // id    kind               text                                   x    y   cx   cy  style                           limit anchors
    {1042,  Kind::Radio,       "ファイル指定",                          5,  10,  50,  12, Group,                          0, TopLeft},
    {1049,  Kind::Radio,       "ディレクトリ指定",                      5,  40,  60,  12, None,                           0, TopLeft},
    {1008,  Kind::Edit,        "",                                     65,  10, 145,  12, AcceptFiles,                    0, TopWide},
    {1012,  Kind::PushButton,  "参照",                                215,  10,  25,  12, None,                           0, TopRight},
    {1019,  Kind::PushButton,  "照会",                                215,  25,  25,  12, None,                           0, TopRight},
    {1129,  Kind::Label,       "",                                      5,  27,  56,  10, RightAlign,                     0, TopLeft},
    {kNoId, Kind::Label,       "ﾚｺｰﾄﾞ数",                              65,  25,  25,  12, None,                           0, TopLeft},
    {1018,  Kind::Edit,        "",                                     90,  25,  31,  12, ReadOnly | Digits | RightAlign, 0, TopLeft},
    {kNoId, Kind::Label,       "最大項目数",                           130,  25,  35,  12, None,                           0, TopLeft},
    {1023,  Kind::Edit,        "",                                    165,  25,  15,  12, ReadOnly | Digits | RightAlign, 0, TopLeft},
    {1025,  Kind::PushButton,  "再読込",                              185,  25,  25,  12, None,                           0, TopLeft},
    {1010,  Kind::Edit,        "",                                     65,  40, 145,  12, AcceptFiles,                    0, TopWide},
    {1014,  Kind::PushButton,  "参照",                                215,  40,  25,  12, None,                           0, TopRight},
    {kNoId, Kind::Label,       "検索ﾌｧｲﾙ名",                           65,  56,  40,  12, None,                           0, TopLeft},
    {1011,  Kind::Edit,        "",                                    105,  56,  45,  12, None,                           0, TopLeft},
    {1122,  Kind::CheckBox,    "ｻﾌﾞﾃﾞｨﾚｸﾄﾘも検索",                    155,  56,  69,  12, None,                           0, TopLeft},
    {kNoId, Kind::GroupBox,    "",                                      2,   0, 243,  70, None,                           0, TopWide},
    {1024,  Kind::PushButton,  "結果ファイル",                          5,  75,  55,  12, None,                           0, TopLeft},
    {1021,  Kind::Edit,        "",                                     65,  75, 145,  12, AcceptFiles,                    0, TopWide},
    {1022,  Kind::PushButton,  "参照",                                215,  75,  25,  12, None,                           0, TopRight},
    {kNoId, Kind::Label,       "検索文字列群",                          5,  95,  45,  12, None,                           0, TopLeft},
    {1064,  Kind::PushButton,  "読込/保存",                            65,  95,  45,  12, MultiLine,                      0, TopLeft},
    {1027,  Kind::PushButton,  "追　加",                              120,  95,  45,  12, None,                           0, TopLeft},
    {1031,  Kind::PushButton,  "削　除",                              175,  95,  45,  12, None,                           0, TopLeft},
    {1067,  Kind::ListView,    "",                                      5, 110, 240,  75, MultiSelect | Border,           0, AllEdges},
    {1125,  Kind::CheckBox,    "全ての「除外文字列」を使用しない",       80, 185, 120,  14, None,                           0, BottomLeft},
    {kNoId, Kind::Label,       "ファイル種別",                          5, 199,  40,  32, None,                           0, BottomLeft},
    {1040,  Kind::Radio,       "自動判別",                             50, 205,  40,  12, Group,                          0, BottomLeft},
    {1043,  Kind::Radio,       "CSV形式",                             105, 205,  40,  12, None,                           0, BottomLeft},
    {1046,  Kind::Radio,       "TAB形式",                             175, 205,  40,  12, None,                           0, BottomLeft},
    {1052,  Kind::Radio,       "テキストファイル（区切文字なし）",       50, 220, 105,  12, None,                           0, BottomLeft},
    {1041,  Kind::Radio,       "その他区切",                          175, 219,  45,  12, None,                           0, BottomLeft},
    {1032,  Kind::Edit,        "",                                    220, 219,  10,  12, None,                           1, BottomLeft},
    {kNoId, Kind::GroupBox,    "",                                     45, 195, 200,  39, None,                           0, BottomLeft},
    {kNoId, Kind::Label,       "検索モード",                            5, 239,  35,  12, None,                           0, BottomLeft},
    {1044,  Kind::Radio,       "行単位検索",                           50, 240,  45,  12, Group,                          0, BottomLeft},
    {1045,  Kind::Radio,       "項目単位",                            140, 239,  40,  12, None,                           0, BottomLeft},
    {1005,  Kind::Edit,        "",                                    185, 239,  35,  12, None,                           0, BottomLeft},
    {1034,  Kind::PushButton,  "番目",                                224, 239,  16,  12, None,                           0, BottomLeft},
    {kNoId, Kind::Label,       "出力モード",                            5, 260,  35,  25, None,                           0, BottomLeft},
    {1060,  Kind::Radio,       "行単位",                               50, 260,  40,  12, Group,                          0, BottomLeft},
    {1063,  Kind::Radio,       "ﾀｸﾞｼﾞｬﾝﾌﾟ形式",                       105, 261,  53,  10, None,                           0, BottomLeft},
    {1061,  Kind::Radio,       "項目単位",                            160, 261,  40,  12, None,                           0, BottomLeft},
    {1002,  Kind::Edit,        "",                                    205, 261,  15,  12, Digits | RightAlign,            0, BottomLeft},
    {1035,  Kind::PushButton,  "番目",                                225, 260,  16,  12, None,                           0, BottomLeft},
    {1124,  Kind::CheckBox,    "最初の１件を出力した後の検索は行わない",  80, 275, 145,  12, None,                           0, BottomLeft},
    {kNoId, Kind::GroupBox,    "",                                     45, 250, 200,  40, None,                           0, BottomLeft},
    {kNoId, Kind::Rule,        "",                                      0, 295, 248,   1, None,                           0, BottomWide},
    {1,     Kind::PushButton,  "抽出",                                  5, 303,  50,  14, None,                           0, BottomLeft},
    {1121,  Kind::CheckBox,    "連携アプリを起動する",                  95, 307,  79,  10, None,                           0, BottomLeft},
    {2,     Kind::PushButton,  "閉じる",                              195, 303,  50,  14, None,                           0, BottomRight},
    {kNoId, Kind::GroupBox,    "",                                     45, 229, 200,  26, None,                           0, BottomLeft},
};

}  // namespace

// Sizable makes the anchors in the table take effect. For example, a window 20 dialog units wider
// and 30 taller does the following. The list view becomes 260 by 105. Edits 1008, 1010 and 1021
// widen from 145 to 165, and the TopRight buttons move from x 215 to 235. Each BottomLeft control
// moves 30 down, and the Close button, id 2, moves 20 right and 30 down. The bottom group boxes
// are BottomLeft and keep their width, while the BottomWide Rule stretches. The menu bar is menu
// kMainMenu, and the font here sets the size of every dialog unit.
const DialogTemplate kMain = {
    kMainDialog, "ロデストレル", 249, 321, "ＭＳ Ｐゴシック", 9, Caption | SysMenu | Sizable | MaxBox, kMainMenu, kControls,
};

}  // namespace res::dialogs
