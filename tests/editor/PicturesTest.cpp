// The window's pictures: each drawing as the build drew it at its own size, any other size
// drawn from the SVG drawing; and the form the build's pictures are kept in.
#include "editor/Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "editor/DrawnPicture.h"
#include "editor/QtText.h"
#include "tests/editor/EditorFixture.h"

namespace kb::editor {
namespace {

// The drawing drawn now, as the window drew every picture before the build drew them.
QImage DrawnNow(const QString& name, QSize size) {
    QSvgRenderer renderer(u":/pictures/"_qs + name + u".svg"_qs);
    if (size.isEmpty()) size = renderer.defaultSize();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

bool HasText(const QString& name) {
    QFile drawing(u":/pictures/"_qs + name + u".svg"_qs);
    return drawing.open(QIODevice::ReadOnly) && drawing.readAll().contains("<text");
}

class PicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureOffscreenApplication(); }
    static QStringList Drawings() {
        QStringList names;
        for (const QString& file : QDir(u":/pictures"_qs).entryList({u"*.svg"_qs})) names << file.chopped(4);
        return names;
    }
};

TEST_F(PicturesTest, EveryDrawingComesAtItsOwnSizeAsTheDrawingDrawsIt) {
    const QStringList names = Drawings();
    ASSERT_GE(names.size(), 40);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage shown = Picture(name).toImage();
        const QImage drawing = DrawnNow(name, {});
        ASSERT_EQ(shown.size(), drawing.size());
        EXPECT_EQ(Picture(name, drawing.size()).toImage(), shown);
        // Text is drawn by the build as in a Japanese session, which the test's session
        // need not be: the pictures without text are the same to the pixel.
        if (!HasText(name)) {
            EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawing);
        }
        QImage blank(shown.size(), shown.format());
        blank.fill(Qt::transparent);
        EXPECT_NE(shown, blank) << "something is drawn";
    }
}

TEST_F(PicturesTest, AnotherSizeIsDrawnFromTheDrawing) {
    // The slide box is as wide as the menu tree, which follows the window's width.
    for (const QSize size : {QSize(568, 17), QSize(300, 17), QSize(405, 30)}) {
        SCOPED_TRACE(size.width());
        const QImage shown = Picture(u"slide"_qs, size).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), DrawnNow(u"slide"_qs, size));
    }
    EXPECT_TRUE(Picture(u"no_such_drawing"_qs).isNull());
    EXPECT_TRUE(Picture(u"no_such_drawing"_qs, QSize(10, 10)).isNull());
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

QByteArray Kept(const QImage& picture) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    return WriteDrawnPicture(picture, out) ? bytes : QByteArray();
}

QImage Sample() {
    QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixel(0, 0, qRgba(10, 20, 30, 40));
    picture.setPixel(2, 1, qRgba(255, 0, 0, 255));
    return picture;
}

TEST(DrawnPicture, KeepsThePixelsAsTheyAre) { EXPECT_EQ(ReadDrawnPicture(Kept(Sample())), Sample()); }

class DamagedPicture : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPicture, IsNoPicture) { EXPECT_TRUE(ReadDrawnPicture(GetParam().bytes).isNull()); }

QByteArray WithSize(uint32_t width, uint32_t height, qsizetype pixels) {
    QByteArray bytes("KBPX");
    const uint32_t size[2] = {width, height};
    bytes.append(reinterpret_cast<const char*>(size), sizeof size);
    bytes.append(QByteArray(pixels * 4, '\0'));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPicture,
                         ::testing::Values(DamagedCase{"Empty", {}}, DamagedCase{"HeaderCut", Kept(Sample()).left(10)},
                                           DamagedCase{"LastRowCut", Kept(Sample()).chopped(4)},
                                           DamagedCase{"BytesAfterThePixels", Kept(Sample()) + "x"},
                                           DamagedCase{"OtherMark", "KBPY" + Kept(Sample()).mid(4)},
                                           DamagedCase{"NoWidth", WithSize(0, 2, 0)},
                                           DamagedCase{"Huge", WithSize(70000, 70000, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb::editor
