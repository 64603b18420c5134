// The main window's size: it grows from its template's size, which is also
// its least; the condition list and the path fields grow with it while the
// other controls keep to their edges; the stored size comes back at start.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>

#include <functional>
#include <ostream>
#include <map>

#include "platform/window/DialogUnits.h"
#include "tests/ui/main/MainWindowFixture.h"

namespace {

// Id of the condition list. ClientSize takes this control's parent widget as the client area, so
// every client-size check depends on the list sitting directly in it.
constexpr int kConditionList = 1067;
// Every resize in these tests adds this to the window's size. The expected table turns its 300
// into x or width shifts and its 200 into y or height shifts.
constexpr QSize kGrowth(300, 200);

class MainWindowSize : public MainWindowFixture {
protected:
    // QWidget::geometry is relative to the parent, so moves are measured inside the client area,
    // not on the screen.
    QRect Place(int id) const { return window->Item(id)->geometry(); }
    QSize ClientSize() const { return window->Item(kConditionList)->parentWidget()->size(); }
    // The template's client size of 249 x 321 dialog units, converted with the window's own units
    // so the checks follow its conversion.
    QSize TemplateSize() const { return window->Units().ToPixels(249, 321); }
    QTreeWidget& List() const { return *window->ItemAs<QTreeWidget>(kConditionList); }
    void Open()
    {
        Window().Create();
        // Lets pending show and layout events run, so the first measurement sees the laid-out
        // window.
        QCoreApplication::processEvents();
    }
};

// How a control's rectangle changes when the window grows by kGrowth.
struct Follows {
    // Pixels added to the x, y, width and height of the rectangle taken before the resize. A zero
    // means that side stays put.
    int dx, dy, dwidth, dheight;
};

TEST_F(MainWindowSize, GrowingTheWindowGrowsTheListAndPathFieldsWhileTheButtonsKeepToTheirEdges)
{
    Open();
    // Every expected rectangle below is relative to this start, so the test stops here if the
    // window did not open at template size.
    ASSERT_EQ(ClientSize(), TemplateSize());
    std::map<int, QRect> before;
    // Records every control, though only those listed in expected are checked. before.at throws if
    // an expected id is missing from ItemIds, which fails the test.
    for (const int id : Window().ItemIds())
        before[id] = Place(id);

    Window().resize(Window().size() + kGrowth);
    // The client area must grow by exactly kGrowth, so the frame takes no share of the added size.
    ASSERT_EQ(ClientSize(), TemplateSize() + kGrowth);

    const int w = kGrowth.width();
    const int h = kGrowth.height();
    const std::map<int, Follows> expected = {
        {kConditionList, {0, 0, w, h}},
        // The three path fields widen; their buttons keep to the right edge.
        {1008, {0, 0, w, 0}}, {1010, {0, 0, w, 0}}, {1021, {0, 0, w, 0}},
        {1012, {w, 0, 0, 0}}, {1019, {w, 0, 0, 0}}, {1014, {w, 0, 0, 0}}, {1022, {w, 0, 0, 0}},
        // Above the list, the rest stays where it was.
        {1042, {0, 0, 0, 0}}, {1025, {0, 0, 0, 0}}, {1011, {0, 0, 0, 0}}, {1024, {0, 0, 0, 0}},
        {1064, {0, 0, 0, 0}}, {1027, {0, 0, 0, 0}}, {1031, {0, 0, 0, 0}},
        // Below it, everything keeps to the bottom edge; 閉じる to the bottom right corner.
        {1125, {0, h, 0, 0}}, {1040, {0, h, 0, 0}}, {1032, {0, h, 0, 0}}, {1005, {0, h, 0, 0}},
        {1035, {0, h, 0, 0}}, {1124, {0, h, 0, 0}}, {1, {0, h, 0, 0}}, {1121, {0, h, 0, 0}},
        {2, {w, h, 0, 0}},
    };
    for (const auto& [id, follows] : expected) {
        const QRect& was = before.at(id);
        // Example: a bottom-edge control at (x, 300, 50, 14) is wanted at (x, 500, 50, 14). Item 2
        // moves by (300, 200) with its size unchanged.
        const QRect wanted(was.x() + follows.dx, was.y() + follows.dy, was.width() + follows.dwidth,
                           was.height() + follows.dheight);
        EXPECT_EQ(Place(id), wanted) << id;
    }
}

TEST_F(MainWindowSize, TheListsLastColumnTakesTheWidthTheListGains)
{
    Open();
    // Width of column 3, the list's fourth and last, before the resize.
    const int column3 = List().header()->sectionSize(3);
    Window().resize(Window().size() + kGrowth);
    QCoreApplication::processEvents();
    EXPECT_EQ(List().header()->sectionSize(3), column3 + kGrowth.width());
    // The first three columns keep these fixed pixel widths whatever the window's size.
    constexpr int kOtherWidths[] = {190, 50, 50};
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(List().header()->sectionSize(column), kOtherWidths[column]) << column;
}

TEST_F(MainWindowSize, TheWindowCannotBeMadeSmallerThanItsTemplate)
{
    Open();
    // The size right after Open, which this test takes as the least.
    const QSize least = Window().size();
    EXPECT_EQ(Window().minimumSize(), least);
    Window().resize(Window().size() + kGrowth);
    // Growing first makes the shrink start above the least. The 100 x 100 request is then held to
    // minimumSize.
    Window().resize(100, 100);
    EXPECT_EQ(Window().size(), least);
    EXPECT_EQ(ClientSize(), TemplateSize());
    // After shrinking back, the controls return to their template places in dialog units: the list
    // at (5, 110), 240 x 75, and item 2 at (195, 303), 50 x 14.
    EXPECT_EQ(Place(kConditionList), Window().Units().ToPixels(5, 110, 240, 75));
    EXPECT_EQ(Place(2), Window().Units().ToPixels(195, 303, 50, 14));
}

struct StoredSizeCase {
    const char* name;
    // The stored size and the size the window opens at, from its least size and the screen's room.
    std::function<QSize(QSize least, QSize screen)> stored;
    std::function<QSize(QSize least, QSize screen)> opensAt;
};

// gtest shows a parameter in failure messages through PrintTo. Printing only the name avoids
// dumping the std::function members.
void PrintTo(const StoredSizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class StoredWindowSize : public MainWindowSize, public testing::WithParamInterface<StoredSizeCase> {};

TEST_P(StoredWindowSize, OpensAtTheStoredSizeWithinTheTemplateAndTheScreen)
{
    // The first opening only measures the least size and the screen's available room. A fresh
    // window then opens again with the stored size.
    Open();
    const QSize least = Window().size();
    const QSize screen = Window().screen()->availableGeometry().size();
    // The Between case needs room strictly between least and screen; otherwise its result could
    // not be told apart from Least or Screen.
    ASSERT_TRUE(least.width() < screen.width() && least.height() < screen.height());
    window = std::make_unique<CLodestrelDlg>();
    const QSize stored = GetParam().stored(least, screen);
    // KeptSize is written before the second Open so that creation reads it.
    Window().KeptSize() = {stored.width(), stored.height()};
    Open();
    EXPECT_EQ(Window().size(), GetParam().opensAt(least, screen));
}

QSize Least(QSize least, QSize)
{
    return least;
}

QSize Between(QSize least, QSize screen)
{
    // The midpoint of the two sizes, e.g. least 600 x 500 and screen 800 x 600 give 700 x 550.
    // QSize division rounds each part.
    return (least + screen) / 2;
}

QSize Screen(QSize, QSize screen)
{
    return screen;
}

// No stored size, one too small, or one with a negative width each open at the least size. A size
// in between opens as stored, and a huge one is capped at the screen's room. The last lambda turns
// each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StoredWindowSize,
    testing::Values(StoredSizeCase{"None", [](QSize, QSize) { return QSize(0, 0); }, Least},
                    StoredSizeCase{"Larger", Between, Between},
                    StoredSizeCase{"TooSmall", [](QSize, QSize) { return QSize(50, 40); }, Least},
                    StoredSizeCase{"Negative", [](QSize, QSize) { return QSize(-700, 650); }, Least},
                    StoredSizeCase{"BeyondTheScreen", [](QSize, QSize) { return QSize(100000, 100000); }, Screen}),
    [](const testing::TestParamInfo<StoredSizeCase>& info) { return info.param.name; });

TEST_F(MainWindowSize, ClosingKeepsTheSizeTheWindowHad)
{
    Open();
    Window().resize(Window().size() + kGrowth);
    const QSize grown = Window().size();
    // Item 2 is the control the table keeps at the bottom right corner. The kept size must be the
    // grown size it had when clicked.
    Click(2);
    EXPECT_EQ(Window().KeptSize().WindowWidth, grown.width());
    EXPECT_EQ(Window().KeptSize().WindowHeight, grown.height());
}

TEST_F(MainWindowSize, AMaximisedWindowKeepsTheSizeItReturnsTo)
{
    Open();
    Window().resize(Window().size() + kGrowth);
    const QSize normal = Window().size();
    Window().showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Window().isMaximized());
    // Makes sure maximising really changed the size, otherwise the kept-size check could not tell
    // the two apart.
    ASSERT_NE(Window().size(), normal);
    Click(2);
    EXPECT_EQ(Window().KeptSize().WindowWidth, normal.width());
    EXPECT_EQ(Window().KeptSize().WindowHeight, normal.height());
}

TEST_F(MainWindowSize, AThousandConditionsScrollToTheLastInTheGrownList)
{
    // The conditions are added before Open so the list is filled when the window is created.
    for (int n = 0; n < SearchList::MaxCount; ++n)
        AddCondition(("condition " + std::to_string(n)).c_str());
    Open();
    QTreeWidget& list = List();
    // Height of one row, used to turn viewport heights into whole rows.
    const int rowHeight = list.visualItemRect(list.topLevelItem(0)).height();
    const int rowsBefore = list.viewport()->height() / rowHeight;
    Window().resize(Window().size() + kGrowth);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.topLevelItemCount(), SearchList::MaxCount);
    // Integer division throughout, e.g. 10 rows before and 16-pixel rows need at least 10 + 200/16
    // = 22 rows afterwards.
    EXPECT_GE(list.viewport()->height() / rowHeight, rowsBefore + kGrowth.height() / rowHeight);

    list.scrollToBottom();
    QCoreApplication::processEvents();
    QTreeWidgetItem* last = list.topLevelItem(SearchList::MaxCount - 1);
    // After scrolling to the bottom, the last row must lie wholly inside the viewport and the
    // first row wholly outside it.
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(last))) << list.visualItemRect(last).y();
    EXPECT_FALSE(list.viewport()->rect().intersects(list.visualItemRect(list.topLevelItem(0))));
}

// Pictures of the window at its least size and maximised, with long paths and
// exclusion strings, to be looked at: pictures/main-window-least.png and
// main-window-maximised-<width>x<height>.png ("@2x" and so on when drawn at a
// scale factor). The offscreen platform's screen is 800 x 600 unless a
// configuration file gives it another size.
TEST_F(MainWindowSize, TheWindowIsDrawnAtItsLeastSizeAndMaximised)
{
    // 40 conditions: those with n a multiple of 3 (0, 3, 6, …) end in '*', and odd n set SkipUse.
    for (int n = 0; n < 40; ++n) {
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchString = testing_support::Cp932("北海道札幌市中央区") + std::to_string(n) + (n % 3 ? "" : "*");
        condition->SkipUse = n % 2;
        condition->SkipStr = testing_support::Cp932("除外する語,もうひとつの長い除外文字列,さらに三つ目の除外文字列") + std::to_string(n);
        Window().Conditions().Append(std::move(condition));
    }
    Open();
    // A long folder path fills the three path fields well past their width for the pictures.
    const std::string folderPath = "/home/user/データ/郵便番号/全国一括/2026年版/作業用フォルダー/";
    Type(1008, testing_support::Cp932((folderPath + "KEN_ALL_全国の住所一覧.CSV").c_str()));
    Type(1021, testing_support::Cp932((folderPath + "抽出結果_札幌市中央区と周辺の住所.txt").c_str()));
    Type(1010, testing_support::Cp932(folderPath.c_str()));
    const QDir folder(QStringLiteral(LODESTREL_PICTURES_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const qreal scale = Window().devicePixelRatioF();
    // Scale 2 gives the suffix "@2x"; scale 1 gives none.
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    const auto save = [&](const QString& name) {
        QCoreApplication::processEvents();
        const QImage image = Window().grab().toImage();
        // grab works in device pixels, so a 400 x 300 window at scale 2 gives an 800 x 600 image.
        EXPECT_EQ(image.size(), Window().size() * scale) << name.toStdString();
        const QString path = folder.filePath(QStringLiteral("main-window-%1%2.png").arg(name, suffix));
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    };
    save(QStringLiteral("least"));
    Window().showMaximized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Window().isMaximized());
    // The file name uses the whole screen size, not the available geometry.
    const QSize screen = Window().screen()->size();
    save(QStringLiteral("maximised-%1x%2").arg(screen.width()).arg(screen.height()));
}

}  // namespace
