// The installed icons: one at each size of the icon theme; the small ones are
// the program's pixel icons, and the larger, drawn ones show the same picture.
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

#include "platform/window/Pictures.h"
#include "resources/Pictures.h"
#include "resources/Resources.h"
#include "tests/install/Installed.h"

namespace {

using namespace installed;

QImage InstalledIcon(int size)
{
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return QImage(QString::fromStdString((DestdirPrefix() / "share/icons/hicolor" / folder / "apps/lodestrel.png").string()));
}

QImage OnWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double a = c.alphaF();
            flat.setPixelColor(x, y, QColor::fromRgbF(c.redF() * a + (1 - a), c.greenF() * a + (1 - a), c.blueF() * a + (1 - a)));
        }
    return flat;
}

// The mean difference of two pictures of one size, over every channel, from 0 to 255.
double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage left = OnWhite(a), right = OnWhite(b);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb l = left.pixel(x, y), r = right.pixel(x, y);
            sum += std::abs(qRed(l) - qRed(r)) + std::abs(qGreen(l) - qGreen(r)) + std::abs(qBlue(l) - qBlue(r));
        }
    return sum / (3.0 * left.width() * left.height());
}

// The largest mean difference of two pictures that show the same icon.
constexpr double kLikeness = 20.0;

QImage ProgramIcon()
{
    return platform::ToImage(*res::FindIcon(res::kAppIcon));
}

class IconAtSize : public testing::TestWithParam<int> {};

TEST_P(IconAtSize, IsSquareOfItsSizeWithATransparentBackground)
{
    const QImage icon = InstalledIcon(GetParam());
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(GetParam(), GetParam()));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
}

class DrawnIconAtSize : public testing::TestWithParam<int> {};

TEST_P(DrawnIconAtSize, ShowsTheProgramsIcon)
{
    // Compared where both have 16 pixels: the program's icon halved, the installed one reduced.
    const auto reduced = [](const QImage& image) {
        return image.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    EXPECT_LT(MeanDifference(reduced(InstalledIcon(GetParam())), reduced(ProgramIcon())), kLikeness);
}

INSTANTIATE_TEST_SUITE_P(EverySize, IconAtSize, testing::Values(16, 32, 48, 64, 128, 256));
INSTANTIATE_TEST_SUITE_P(AboveThePixelIcons, DrawnIconAtSize, testing::Values(48, 64, 128, 256));

TEST(Icons, The16And32PixelIconsAreTheProgramsOwn)
{
    EXPECT_EQ(InstalledIcon(16).convertToFormat(QImage::Format_ARGB32),
              platform::ToImage(res::pictures::kApplicationIconSmall));
    EXPECT_EQ(InstalledIcon(32).convertToFormat(QImage::Format_ARGB32), ProgramIcon());
}

TEST(Icons, TheDifferenceMeasureTellsAnotherPictureApart)
{
    // Without this the likeness above could pass for any picture.
    QImage other(32, 32, QImage::Format_ARGB32);
    other.fill(QColor(0x2a, 0x4f, 0x8f));
    EXPECT_GT(MeanDifference(other, ProgramIcon()), 2 * kLikeness);
    EXPECT_GT(MeanDifference(ProgramIcon().mirrored(true, false), ProgramIcon()), kLikeness);
}

}  // namespace
