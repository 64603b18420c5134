// Renders the program's icon for the desktop's icon theme: the pixel icon
// itself at 32 pixels and its small version at 16, the drawn icon (SVG) at
// the larger sizes, where enlarged pixels would look coarse.
//   lodestrel_render_icons DRAWN-ICON.svg OUTPUT-FOLDER NAME
// writes OUTPUT-FOLDER/<n>x<n>/apps/NAME.png for every size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

#include "platform/window/Pictures.h"
#include "resources/Pictures.h"
#include "resources/Resources.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

QImage PixelIcon(int size)
{
    return platform::ToImage(size == 16 ? res::pictures::kApplicationIconSmall : *res::FindIcon(res::kAppIcon));
}

QImage DrawnIcon(QSvgRenderer& drawing, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    return image;
}

bool Save(const QImage& image, const QString& folder, const QString& name)
{
    const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(image.width());
    const QString path = sizeFolder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!QDir().mkpath(sizeFolder) || !image.save(path, "PNG")) {
        std::fprintf(stderr, "lodestrel_render_icons: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: lodestrel_render_icons DRAWN-ICON.svg OUTPUT-FOLDER NAME\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "lodestrel_render_icons: %s is not a drawing that can be read\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (const int size : kSizes) {
        const QImage icon = size <= 32 ? PixelIcon(size) : DrawnIcon(drawing, size);
        if (!Save(icon, folder, name))
            return 1;
    }
    return 0;
}
