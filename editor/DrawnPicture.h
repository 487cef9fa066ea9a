#pragma once
// A picture as the build drew it (editor/tools/DrawPictures.cpp) and the window reads it
// (editor/Pictures.cpp): "KBPX", then the width and the height as 32-bit numbers, then the
// rows of QImage::Format_ARGB32_Premultiplied pixels; numbers and pixels in the byte order
// of the machine the program is built for, which is the one it runs on.
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdint>
#include <cstring>

namespace kb::editor {

inline constexpr char kDrawnPictureMagic[4] = {'K', 'B', 'P', 'X'};
inline constexpr qsizetype kDrawnPictureHeader = 12;
inline constexpr uint32_t kDrawnPictureMaxSide = 4096;

// `renderer`'s drawing drawn at `size` on a transparent picture: how the build draws each
// picture at its own size, and the window any other size.
inline QImage DrawOnTransparent(QSvgRenderer& renderer, QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        renderer.render(&painter);
    }
    return picture;
}

inline bool WriteDrawnPicture(const QImage& picture, QIODevice& out) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const uint32_t size[2] = {static_cast<uint32_t>(pixels.width()), static_cast<uint32_t>(pixels.height())};
    if (pixels.isNull() || size[0] > kDrawnPictureMaxSide || size[1] > kDrawnPictureMaxSide) return false;
    if (out.write(kDrawnPictureMagic, sizeof kDrawnPictureMagic) != sizeof kDrawnPictureMagic ||
        out.write(reinterpret_cast<const char*>(size), sizeof size) != sizeof size)
        return false;
    const qint64 row = static_cast<qint64>(size[0]) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        if (out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), row) != row) return false;
    return true;
}

// The picture `bytes` hold; a null picture when they hold none.
inline QImage ReadDrawnPicture(const QByteArray& bytes) {
    if (bytes.size() < kDrawnPictureHeader ||
        std::memcmp(bytes.constData(), kDrawnPictureMagic, sizeof kDrawnPictureMagic) != 0)
        return {};
    uint32_t size[2];
    std::memcpy(size, bytes.constData() + sizeof kDrawnPictureMagic, sizeof size);
    if (size[0] == 0 || size[1] == 0 || size[0] > kDrawnPictureMaxSide || size[1] > kDrawnPictureMaxSide) return {};
    const qsizetype row = static_cast<qsizetype>(size[0]) * 4;
    if (bytes.size() - kDrawnPictureHeader != row * static_cast<qsizetype>(size[1])) return {};
    QImage picture(static_cast<int>(size[0]), static_cast<int>(size[1]), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return {};
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), bytes.constData() + kDrawnPictureHeader + row * y, static_cast<size_t>(row));
    return picture;
}

}  // namespace kb::editor
