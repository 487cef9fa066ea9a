// Draws the window's pictures when the program is built: each SVG drawing of
// resources/pictures at its own size, on a transparent picture, by Qt's SVG renderer, as the
// window drew them at its start. Each goes into "<name>.pixels" in the folder given first,
// in the form editor/Pictures.h reads: the picture's pixels as Qt holds them, so that a
// start neither parses SVG, lays out the drawings' Japanese text nor decodes an image file.
//   kb_draw_pictures <output folder> <drawing.svg>...
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSvgRenderer>
#include <cstdio>

#include "editor/DrawnPicture.h"

int main(int argc, char** argv) {
    // A build has no display; text is drawn all the same.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawn as in a Japanese session, whatever the build's language: the language decides
    // which font draws the drawings' Latin characters ("?", digits).
    for (const char* variable : {"LANGUAGE", "LC_CTYPE", "LC_MESSAGES", "FC_LANG"}) qunsetenv(variable);
    qputenv("LC_ALL", "ja_JP.UTF-8");
    qputenv("LANG", "ja_JP.UTF-8");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: kb_draw_pictures <output folder> <drawing.svg>...\n", stderr);
        return 2;
    }
    const QDir output(arguments[1]);
    if (!output.mkpath(u"."_qs)) {
        std::fprintf(stderr, "kb_draw_pictures: cannot make %s\n", qPrintable(arguments[1]));
        return 1;
    }
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& drawing = arguments[i];
        QSvgRenderer renderer(drawing);
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
            std::fprintf(stderr, "kb_draw_pictures: %s is not an SVG drawing with a size\n", qPrintable(drawing));
            return 1;
        }
        const QImage picture = kb::editor::DrawOnTransparent(renderer, renderer.defaultSize());
        const QString file = output.filePath(QFileInfo(drawing).completeBaseName() + u".pixels"_qs);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !kb::editor::WriteDrawnPicture(picture, out)) {
            std::fprintf(stderr, "kb_draw_pictures: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
