#pragma once
// The window's pictures: our own SVG drawings, compiled into the library and drawn at the
// size a control asks for.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kb::editor {

// The picture "resources/pictures/<name>.svg" drawn at `size` (its own size when empty).
QPixmap Picture(const QString& name, QSize size = {});
QIcon PictureIcon(const QString& name);

// The trees' picture of a 1-based image index of the tree image list (null for 0).
QIcon TreeImage(int index);

}  // namespace kb::editor
