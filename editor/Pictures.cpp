#include "editor/Pictures.h"

#include <QImage>
#include <QPixmapCache>
#include <QResource>
#include <QSvgRenderer>

#include "editor/DrawnPicture.h"
#include "editor/QtText.h"
#include "forms/FormMainImages.h"

namespace kb::editor {
namespace {

// The picture as the build drew it, at the drawing's own size.
QImage DrawnPicture(const QString& name) {
    return ReadDrawnPicture(QResource(u":/pictures/"_qs + name + u".pixels"_qs).uncompressedData());
}

// The drawing itself drawn at `size` (its own size when empty).
QImage Drawing(const QString& name, QSize size) {
    QSvgRenderer renderer(u":/pictures/"_qs + name + u".svg"_qs);
    if (!renderer.isValid()) return {};
    return DrawOnTransparent(renderer, size.isEmpty() ? renderer.defaultSize() : size);
}

}  // namespace

QPixmap Picture(const QString& name, QSize size) {
    // Each picture is made once per size, however many controls show it and however often
    // they repaint. At its own size it is the build's drawing; another size (the slide box
    // follows the window's width) is drawn from the SVG drawing.
    const QString key = u"kb-picture:"_qs + name + u':' + QString::number(size.width()) + u'x' +
                        QString::number(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    QImage picture = DrawnPicture(name);
    if (picture.isNull() || (!size.isEmpty() && picture.size() != size)) picture = Drawing(name, size);
    if (picture.isNull()) return {};
    pixmap = QPixmap::fromImage(std::move(picture), Qt::NoFormatConversion);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon PictureIcon(const QString& name) {
    QIcon icon;
    icon.addPixmap(Picture(name));
    return icon;
}

QIcon TreeImage(int index) {
    const auto& keys = FormMain::ImageListTree().keys;
    if (index < 1 || index > static_cast<int>(keys.size())) return {};
    static QIcon cache[16];
    QIcon& icon = cache[index];
    if (icon.isNull()) icon = PictureIcon(u"tree_"_qs + ToQString(keys[static_cast<size_t>(index - 1)]));
    return icon;
}

}  // namespace kb::editor
