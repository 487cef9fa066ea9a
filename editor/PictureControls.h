#pragma once
// Small picture controls of the main window: a button or check box drawn as its picture,
// and the splitter's strip and bar, which only report the mouse.
#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

namespace kb::editor {

// A graphical button (or, checkable, a graphical check box with a pressed picture).
class PictureButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr) : QAbstractButton(parent) {}
    void SetPictures(const QString& picture, const QString& pressedPicture = {});
    const QString& PictureName() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString picture_;
    QString pressedPicture_;
};

// A widget that reports mouse presses, moves and releases with the button state in the
// program's numbering (1 left, 2 right, 4 middle) and y in its own pixels.
class MouseStrip final : public QWidget {
    Q_OBJECT
public:
    explicit MouseStrip(QWidget* parent = nullptr);

signals:
    void mouseDown(int button, int y);
    void mouseMove(int button, int y);
    void mouseUp(int button, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kb::editor
