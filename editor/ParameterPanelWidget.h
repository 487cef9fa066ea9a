#pragma once
// The parameter panel's widgets: a mirror of the engine's panel model (FormMain::Panel).
// Mirror() makes the widgets show the model; every user action goes to the engine's
// panel actions, after which the model is mirrored again. No decision is taken here.
#include <QObject>
#include <QString>
#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace kb::editor {

class ParameterPanelWidget final : public QObject {
    Q_OBJECT
public:
    // The rows go into `draw`, the buttons into `tbarCtxt`; `vscroll` scrolls `draw`.
    ParameterPanelWidget(QWidget* draw, QToolBar* tbarCtxt, QLabel* labelGroupTitle, QScrollBar* vscroll,
                         QObject* parent = nullptr);

    void Mirror();

    // The rows the widgets show (the model's rows at the last mirror).
    int RowCount() const { return shownRows_; }
    QWidget* Draw() const { return draw_; }
    QRadioButton* InsertNowhere() const { return insertNowhere_; }
    QAction* Button(const QString& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QCheckBox* check;
        QRadioButton* option;
        QLabel* labelMain;
        QLabel* labelSub;
        QComboBox* combo;
        QLabel* labelPara;
        QLineEdit* text;
        QWidget* upDown;
        QPushButton* command;
        QFrame* line;
    };
    // A row's controls, each once.
    static std::array<QWidget*, 10> Widgets(const Row& row);
    Row MakeRow(int k);
    void DestroyRow(Row& row);
    // `refilled`: the model filled the rows from an entry since the last mirror.
    void MirrorRow(int k, bool refilled);
    void DrawButtonPictures();

    QWidget* draw_;
    QToolBar* tbarCtxt_;
    QLabel* labelGroupTitle_;
    QScrollBar* vscroll_;
    QRadioButton* insertNowhere_;
    std::vector<QAction*> buttons_;
    std::vector<Row> rows_;
    int shownRows_ = 0;
    int fills_ = 0;                   // the model's Fills at the last mirror
    std::vector<QWidget*> tabOrder_;  // the order last given to the keyboard
    bool mirroring_ = false;
    bool buttonPicturesDrawn_ = false;
};

}  // namespace kb::editor
