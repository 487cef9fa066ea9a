#include "editor/Pictures.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include "editor/QtText.h"
#include "forms/FormMainImages.h"

namespace kb::editor {

QPixmap Picture(const QString& name, QSize size) {
    // The pictures are compiled in: each is drawn once per size, however many controls
    // show it and however often they repaint.
    const QString key = u"kb-picture:"_qs + name + u':' + QString::number(size.width()) + u'x' +
                        QString::number(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    QSvgRenderer renderer(u":/pictures/"_qs + name + u".svg"_qs);
    if (!renderer.isValid()) return {};
    if (size.isEmpty()) size = renderer.defaultSize();
    pixmap = QPixmap(size);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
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
