/*
 * Keeps the parameter panel's widgets in step with the engine's panel model. Each row of widgets
 * is built when the model first needs that row and removed from the back when the model shrinks.
 * Row 0 is always kept, because the other rows copy its fonts. Every user action calls a FormMain
 * handler and then Mirror(), which copies the whole model back onto the widgets. While Mirror()
 * runs, mirroring_ is set, so signals caused by its own changes are ignored: scroll value changes,
 * editingFinished and focus arrival.
 */
#include "editor/ParameterPanelWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "editor/ControlFunctions.h"
#include "editor/QtText.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPanelEvents.h"

namespace kb::editor {
namespace {

template <typename W>
W* Element(QWidget* parent, const char* array, int k) {
    // Each element is named "Array_k" and starts hidden; Mirror() shows it when its model control
    // is visible.
    auto* widget = new W(parent);
    widget->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(k));
    widget->hide();
    return widget;
}

void Apply(QWidget* widget, const ControlBase& control, const QString& tip) {
    widget->setGeometry(control.Left, control.Top, control.Width, control.Height);
    widget->setEnabled(control.Enabled);
    // The tooltip is set only when it differs, so an unchanged tooltip is not set again on every
    // mirror.
    if (widget->toolTip() != tip) widget->setToolTip(tip);
    widget->setVisible(control.Visible);
}

void Apply(QWidget* widget, const ControlBase& control) { Apply(widget, control, ToQString(control.ToolTip)); }

// A label shows its caption whole where its box holds it; else cut short with "…", and
// its tooltip gives the whole caption (then the tooltip it has). The tooltip to give.
QString ShowFitting(QLabel* label, const QString& caption, QString tip, int width) {
    const QFontMetrics metrics(label->font());
    QString shown = caption;
    if (metrics.horizontalAdvance(caption) > width) {
        shown = metrics.elidedText(caption, Qt::ElideRight, width);
        // When the caption is cut, a tooltip that is empty or equal to the caption becomes the
        // caption alone. A different tooltip is shown after the caption on a second line.
        tip = tip.isEmpty() || tip == caption ? caption : caption + u'\n' + tip;
    }
    if (label->text() != shown) label->setText(shown);
    return tip;
}

void ApplyLabel(QLabel* label, const LabelControl& control) {
    Apply(label, control, ShowFitting(label, ToQString(control.Caption), ToQString(control.ToolTip), control.Width));
}

// The buttons' pictures: the short name of what each stands for.
QIcon ButtonIcon(const FormMain::TBarCtxtButtonDesign& button) {
    const QString text = ToQString(std::u16string(button.face));
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont font = painter.font();
    // The face is drawn on a 16x16 transparent picture: 12-pixel text for a single character, and
    // 8-pixel text when there are two or more.
    font.setPixelSize(text.size() > 1 ? 8 : 12);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    return QIcon(picture);
}

}  // namespace

ParameterPanelWidget::ParameterPanelWidget(QWidget* draw, QToolBar* tbarCtxt, QLabel* labelGroupTitle,
                                           QScrollBar* vscroll, QObject* parent)
    : QObject(parent), draw_(draw), tbarCtxt_(tbarCtxt), labelGroupTitle_(labelGroupTitle), vscroll_(vscroll) {
    // This option stands after the last row. Clicking it passes RowCount(), one past the last
    // row's index, to the engine.
    insertNowhere_ = new QRadioButton(draw_);
    // Auto-exclusion is off for this option and for each row's option, so only the model decides
    // which option is checked.
    insertNowhere_->setAutoExclusive(false);
    insertNowhere_->hide();
    connect(insertNowhere_, &QRadioButton::clicked, this, [this] {
        FormMain::ClickInsertOption(RowCount());
        Mirror();
    });
    // Eleven buttons share the title's narrow toolbar.
    tbarCtxt_->setIconSize(QSize(16, 16));
    tbarCtxt_->layout()->setSpacing(0);
    tbarCtxt_->layout()->setContentsMargins(0, 0, 0, 0);
    tbarCtxt_->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
    // buttons_ gets one entry per kTBarCtxt entry, separators included. DrawButtonPictures and
    // Mirror depend on this, because they pair the two by index.
    for (const FormMain::TBarCtxtButtonDesign& button : FormMain::kTBarCtxt) {
        const std::u16string_view key = button.key;
        if (key.empty()) {
            buttons_.push_back(tbarCtxt_->addSeparator());
            continue;
        }
        // Its picture comes when the toolbar first shows (DrawButtonPictures).
        QAction* action = tbarCtxt_->addAction(ToQString(std::u16string(key)));
        action->setObjectName(ToQString(std::u16string(key)));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, key] {
            FormMain::ClickContextButton(key);
            Mirror();
        });
        buttons_.push_back(action);
    }
    connect(vscroll_, &QScrollBar::valueChanged, this, [this](int value) {
        // A setValue made by Mirror itself does not count as a user scroll.
        if (mirroring_) return;
        FormMain::VScroll_Change(value);
        Mirror();
    });
    // Element 0 of each row array is part of the design; the others come with the rows.
    rows_.push_back(MakeRow(0));
}

void ParameterPanelWidget::DrawButtonPictures() {
    // Drawing the short names lays out Japanese text in two sizes: a start that shows no
    // entry never needs it.
    buttonPicturesDrawn_ = true;
    // The index i refers to the same button in buttons_ and in kTBarCtxt.
    for (size_t i = 0; i < FormMain::kTBarCtxt.size(); ++i)
        if (!buttons_[i]->isSeparator()) buttons_[i]->setIcon(ButtonIcon(FormMain::kTBarCtxt[i]));
}

QAction* ParameterPanelWidget::Button(const QString& key) const {
    // Actions are found by their object name, which is the key. Separators are skipped, and an
    // unknown key gives nullptr.
    for (QAction* action : buttons_)
        if (!action->isSeparator() && action->objectName() == key) return action;
    return nullptr;
}

ParameterPanelWidget::Row ParameterPanelWidget::MakeRow(int k) {
    Row row{};
    row.check = Element<QCheckBox>(draw_, "CheckPara", k);
    row.check->setTristate(false);
    row.option = Element<QRadioButton>(draw_, "OptionPara", k);
    row.option->setAutoExclusive(false);
    row.labelMain = Element<QLabel>(draw_, "LabelMain", k);
    row.labelSub = Element<QLabel>(draw_, "LabelSub", k);
    row.combo = Element<QComboBox>(draw_, "ComboPara", k);
    row.combo->setMaxVisibleItems(100);
    row.labelPara = Element<QLabel>(draw_, "LabelPara", k);
    row.text = Element<QLineEdit>(draw_, "TextPara", k);
    // The text box gets the event filter and a "row" property; eventFilter reads that property to
    // find the row's index.
    row.text->installEventFilter(this);
    row.text->setProperty("row", k);
    row.upDown = Element<QWidget>(draw_, "UpDownPara", k);
    // The up and down arrows are children of a plain widget. They are named "Up" and "Down" so
    // that MirrorRow can find them and place them.
    auto* up = new QToolButton(row.upDown);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(QStringLiteral("Up"));
    auto* down = new QToolButton(row.upDown);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName(QStringLiteral("Down"));
    row.command = Element<QPushButton>(draw_, "CommandPara", k);
    row.line = Element<QFrame>(draw_, "LinePara", k);
    row.line->setFrameShape(QFrame::HLine);
    row.line->setFrameShadow(QFrame::Sunken);

    // Each handler captures the row's index k by value. Rows are removed only from the back, so a
    // living row's index never changes.
    connect(row.check, &QCheckBox::clicked, this, [this, k] {
        FormMain::ClickUseBox(k);
        Mirror();
    });
    connect(row.option, &QRadioButton::clicked, this, [this, k] {
        FormMain::ClickInsertOption(k);
        Mirror();
    });
    connect(row.combo, &QComboBox::activated, this, [this, k](int index) {
        FormMain::ChooseListItem(k, index);
        Mirror();
    });
    connect(row.text, &QLineEdit::textEdited, this, [this, k, box = row.text](const QString& text) {
        // Nothing left to undo: the Undo took all typing back to the text the box was given.
        // Something to redo: an Undo (or a Redo short of the last edit) gave back a text the
        // box held, which a new edit never leaves.
        if (!box->isUndoAvailable())
            FormMain::UndoTyping(k, FromQString(text));
        else if (box->isRedoAvailable())
            FormMain::UndoSomeTyping(k, FromQString(text));
        else
            FormMain::TypeText(k, FromQString(text));
        Mirror();
    });
    connect(row.text, &QLineEdit::editingFinished, this, [this, k] {
        // editingFinished can fire while Mirror changes the text or the focus; that case is not
        // passed to the engine.
        if (mirroring_) return;
        FormMain::TextPara_EditingFinished(k);
        Mirror();
    });
    connect(up, &QToolButton::clicked, this, [this, k] {
        FormMain::StepUpDown(k, 1);
        Mirror();
    });
    connect(down, &QToolButton::clicked, this, [this, k] {
        FormMain::StepUpDown(k, -1);
        Mirror();
    });
    connect(row.command, &QPushButton::clicked, this, [this, k] {
        FormMain::CommandPara_Click(k);
        Mirror();
    });
    return row;
}

std::array<QWidget*, 10> ParameterPanelWidget::Widgets(const Row& row) {
    // This order matters: Mirror pairs each row's widgets with row 0's widgets by position when
    // copying fonts.
    return {row.check,     row.option, row.labelMain, row.labelSub, row.combo,
            row.labelPara, row.text,   row.upDown,    row.command,  row.line};
}

void ParameterPanelWidget::DestroyRow(Row& row) {
    // The saved tab order may point to widgets of this row. Clearing it makes the next Mirror set
    // the order again.
    tabOrder_.clear();
    for (QWidget* widget : Widgets(row)) {
        // A row may go while one of its own signals runs: it leaves now, dies later.
        widget->hide();
        widget->setObjectName(QString());
        // Once disconnected and its filter removed, a widget waiting for deferred deletion can
        // send no more actions to the engine.
        widget->disconnect(this);
        widget->removeEventFilter(this);
        widget->deleteLater();
    }
}

bool ParameterPanelWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && !mirroring_) {
        auto* text = qobject_cast<QLineEdit*>(watched);
        const int k = text ? text->property("row").toInt() : -1;
        // The bounds check skips a text box whose row the model no longer has.
        if (text && k >= 0 && k < RowCount()) {
            FormMain::TextPara_GotFocus(k);
            Mirror();
            const TextBoxState& box = FormMain::Panel().Rows[k].TextPara.Box;
            // The selection is applied after GotFocus and Mirror, so the box shows the selection
            // the engine chose when the box gained focus.
            text->setSelection(box.SelStart, box.SelLength);
        }
    }
    // The event is passed on unchanged, so the box still receives its focus.
    return QObject::eventFilter(watched, event);
}

void ParameterPanelWidget::MirrorRow(int k, bool refilled) {
    const FormMain::ParameterRow& model = FormMain::Panel().Rows[k];
    Row& row = rows_[k];
    // The model's values map as follows: 1 is checked, 2 is partly checked, and anything else is
    // unchecked.
    row.check->setCheckState(model.CheckPara.Value == 1   ? Qt::Checked
                             : model.CheckPara.Value == 2 ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
    Apply(row.check, model.CheckPara);
    row.option->setChecked(model.OptionPara.Value);
    Apply(row.option, model.OptionPara);
    ApplyLabel(row.labelMain, model.LabelMain);
    ApplyLabel(row.labelSub, model.LabelSub);

    const ComboBoxState& list = model.ComboPara.Box;
    // The list is cleared and filled again only when its items differ from the model's. An
    // unchanged list keeps its items.
    bool sameItems = row.combo->count() == static_cast<int>(list.Items.size());
    for (int i = 0; sameItems && i < row.combo->count(); ++i)
        sameItems = row.combo->itemText(i) == ToQString(list.Items[i]);
    if (!sameItems) {
        row.combo->clear();
        for (const auto& item : list.Items) row.combo->addItem(ToQString(item));
    }
    row.combo->setCurrentIndex(list.ListIndex);
    Apply(row.combo, model.ComboPara);

    ApplyLabel(row.labelPara, model.LabelPara);

    const TextControl& text = model.TextPara;
    const QString value = ToQString(text.Box.Text);
    SetTypingLimit(row.text, text.MaxLength, value.size());
    row.text->setEchoMode(text.Masked ? QLineEdit::Password : QLineEdit::Normal);
    row.text->setAlignment(text.RightAligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // Setting the text starts the box's Undo afresh: an Undo never reaches back before
    // the fill.
    if (refilled || row.text->text() != value) row.text->setText(value);
    Apply(row.text, text);

    Apply(row.upDown, model.UpDownPara);
    // The up arrow takes the top half, rounded down, and the down arrow takes the rest. For
    // example, a height of 21 gives 10 and 11.
    const int half = model.UpDownPara.Height / 2;
    if (auto* up = row.upDown->findChild<QToolButton*>(QStringLiteral("Up")))
        up->setGeometry(0, 0, model.UpDownPara.Width, half);
    if (auto* down = row.upDown->findChild<QToolButton*>(QStringLiteral("Down")))
        down->setGeometry(0, half, model.UpDownPara.Width, model.UpDownPara.Height - half);

    if (row.command->text() != ToQString(model.CommandPara.Caption))
        row.command->setText(ToQString(model.CommandPara.Caption));
    Apply(row.command, model.CommandPara);

    const LineControl& line = model.LinePara;
    // The sunken line is 3 pixels tall and starts one pixel above Y1, so it is centred on Y1. Its
    // width is never negative.
    row.line->setGeometry(line.X1, line.Y1 - 1, std::max(0, line.X2 - line.X1), 3);
    row.line->setVisible(line.Visible);
}

void ParameterPanelWidget::Mirror() {
    mirroring_ = true;
    const FormMain::ParameterPanelState& panel = FormMain::Panel();
    const int n = static_cast<int>(panel.Rows.size());
    // With no rows, element 0 is still kept; it is hidden below.
    const int elements = std::max(n, 1);
    while (static_cast<int>(rows_.size()) > elements) {
        DestroyRow(rows_.back());
        rows_.pop_back();
    }
    while (static_cast<int>(rows_.size()) < elements) rows_.push_back(MakeRow(static_cast<int>(rows_.size())));
    // An element added to a control array takes the font of element 0, which the window's
    // load gave the UI font: the rows after the first, and the insert-nowhere option.
    const auto first = Widgets(rows_.front());
    auto takeFont = [](QWidget* widget, const QWidget* model) {
        if (widget->font() != model->font()) widget->setFont(model->font());
    };
    for (size_t k = 1; k < rows_.size(); ++k) {
        const auto widgets = Widgets(rows_[k]);
        for (size_t i = 0; i < widgets.size(); ++i) takeFont(widgets[i], first[i]);
    }
    takeFont(insertNowhere_, rows_.front().option);
    shownRows_ = n;
    // Fills is compared with the count saved at the last mirror. Any change makes every row's text
    // be set again, even when the text is the same.
    const bool refilled = fills_ != panel.Fills;
    fills_ = panel.Fills;
    for (int k = 0; k < n; ++k) MirrorRow(k, refilled);
    if (n == 0)
        for (QWidget* widget : Widgets(rows_.front())) widget->hide();

    {
        // The keyboard goes through the rows in the order the build numbered them.
        std::vector<std::pair<int, QWidget*>> order;
        for (int k = 0; k < n; ++k) {
            const FormMain::ParameterRow& model = panel.Rows[k];
            const Row& row = rows_[k];
            order.emplace_back(model.CheckPara.TabIndex, row.check);
            order.emplace_back(model.ComboPara.TabIndex, row.combo);
            order.emplace_back(model.CommandPara.TabIndex, row.command);
            order.emplace_back(model.TextPara.TabIndex, row.text);
        }
        // The stable sort keeps the build order among widgets with equal TabIndex. The order is
        // given to Qt only when it differs from the last one given.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<QWidget*> widgets;
        for (const auto& entry : order) widgets.push_back(entry.second);
        if (widgets != tabOrder_) {
            for (size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
            tabOrder_ = std::move(widgets);
        }
    }
    // The option's name takes index n, the index the next row would have.
    insertNowhere_->setObjectName(QStringLiteral("OptionPara_%1").arg(n));
    if (insertNowhere_->text() != ToQString(panel.InsertNowhere.Caption))
        insertNowhere_->setText(ToQString(panel.InsertNowhere.Caption));
    insertNowhere_->setChecked(panel.InsertNowhere.Value);
    Apply(insertNowhere_, panel.InsertNowhere);
    // Alone on its line, the option takes the width its text needs.
    if (insertNowhere_->width() < insertNowhere_->sizeHint().width())
        insertNowhere_->resize(insertNowhere_->sizeHint().width(), insertNowhere_->height());

    // The title's width follows the window's.
    const QString titleTip =
        ShowFitting(labelGroupTitle_, ToQString(panel.LabelGroupTitle.Caption), QString(), labelGroupTitle_->width());
    if (labelGroupTitle_->toolTip() != titleTip) labelGroupTitle_->setToolTip(titleTip);
    for (int i = 0; i < FormMain::kTBarCtxtButtons; ++i) {
        const ToolbarButtonState& state = panel.TBarCtxt[i];
        QAction* action = buttons_[i];
        if (action->isSeparator()) continue;
        action->setChecked(state.Pressed);
        action->setEnabled(state.Enabled);
        action->setVisible(state.Visible);
        action->setToolTip(ToQString(state.ToolTip));
    }
    if (panel.TBarCtxtVisible && !buttonPicturesDrawn_) DrawButtonPictures();
    tbarCtxt_->setVisible(panel.TBarCtxtVisible);

    draw_->resize(draw_->width(), panel.DrawHeight);
    draw_->move(draw_->x(), panel.DrawTop);
    draw_->setVisible(panel.DrawVisible);

    vscroll_->setSingleStep(panel.VScroll.SmallChange);
    vscroll_->setPageStep(panel.VScroll.LargeChange);
    // Here the scroll bar's maximum is only ever raised to the model's Max, never lowered.
    if (vscroll_->maximum() < panel.VScroll.Max) vscroll_->setMaximum(panel.VScroll.Max);
    if (vscroll_->value() != panel.VScroll.Value) vscroll_->setValue(panel.VScroll.Value);
    mirroring_ = false;
}

}  // namespace kb::editor
