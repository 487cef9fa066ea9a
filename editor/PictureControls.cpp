/*
 * Holds two small widgets. PictureButton paints a named picture scaled to its size and shows a
 * pressed state. MouseStrip reports mouse presses, moves and releases as button bit sets with the
 * vertical position.
 */
#include "editor/PictureControls.h"

#include <QMouseEvent>
#include <QPainter>

#include "editor/InputCodes.h"
#include "editor/Pictures.h"

namespace kb::editor {

void PictureButton::SetPictures(const QString& picture, const QString& pressedPicture) {
    picture_ = picture;
    pressedPicture_ = pressedPicture;
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A checkable button that is checked is drawn as pressed, just like one held down.
    const bool pressed = isDown() || (isCheckable() && isChecked());
    const QString& name = pressed && !pressedPicture_.isEmpty() ? pressedPicture_ : picture_;
    if (!isEnabled()) painter.setOpacity(0.35);
    painter.drawPixmap(rect(), Picture(name, size()));
    // If there is no pressed picture, a translucent dark layer over the normal picture marks the
    // pressed state.
    if (pressed && pressedPicture_.isEmpty()) painter.fillRect(rect(), QColor(0, 0, 0, 40));
}

MouseStrip::MouseStrip(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

namespace {
// A release no longer holds its button: it counts as held.
int ButtonsOf(const QMouseEvent* event) { return ButtonBits(event->buttons() | event->button()); }
int YOf(const QMouseEvent* event) { return static_cast<int>(event->position().y()); }
}  // namespace

void MouseStrip::mousePressEvent(QMouseEvent* event) { emit mouseDown(ButtonsOf(event), YOf(event)); }
// A move reports only the buttons still held. A press or release also counts its own button.
void MouseStrip::mouseMoveEvent(QMouseEvent* event) { emit mouseMove(ButtonBits(event->buttons()), YOf(event)); }
void MouseStrip::mouseReleaseEvent(QMouseEvent* event) { emit mouseUp(ButtonsOf(event), YOf(event)); }

}  // namespace kb::editor
