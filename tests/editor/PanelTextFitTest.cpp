// Every preset's panel in the smallest window: each text of a label or a button fits its
// box, in the UI font the window chose.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "catalogue/Presets.h"
#include "editor/ControlFunctions.h"
#include "editor/QtText.h"
#include "engine/Project.h"
#include "platform/CodePage.h"
#include "tests/editor/EditorFixture.h"

namespace kb::editor {
namespace {

std::vector<std::u16string> CatalogueKeys() {
    std::vector<std::u16string> keys;
    for (const auto& entry : PresetKeyTable()) keys.emplace_back(entry.key);
    return keys;
}

class PanelTextFit : public test::EditorWindowTest, public ::testing::WithParamInterface<std::u16string> {};

TEST_P(PanelTextFit, EveryTextFitsItsBox) {
    StartWith(u"");
    window->show();
    window->resize(640, 480);
    ASSERT_FALSE(UiFontName.empty());
    const std::u16string& key = GetParam();
    const auto blank = key.find(u' ');
    ASSERT_TRUE(LoadPreset(key.substr(0, blank), key.substr(blank + 1)));
    FormMain::BuildParameterPanel();
    // The proportional font the boxes were made for holds every text whole; with another,
    // a text that cannot fit is cut short and its tooltip tells it whole.
    const bool designFont = UiFontName == u"IPAPGothic";
    const int n = static_cast<int>(FormMain::Panel().Rows.size());
    for (int k = 0; k < n; ++k) {
        const FormMain::ParameterRow& row = FormMain::Panel().Rows[k];
        const std::pair<const char*, const LabelControl*> labels[] = {
            {"LabelMain", &row.LabelMain}, {"LabelSub", &row.LabelSub}, {"LabelPara", &row.LabelPara}};
        for (const auto& [array, model] : labels) {
            const QString name = QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(k);
            const auto* label = window->Draw()->findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr) << name.toStdString();
            if (!label->isVisibleTo(window->Draw()) || label->text().isEmpty()) continue;
            EXPECT_EQ(label->font().family(), ToQString(UiFontName)) << name.toStdString();
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                << name.toStdString() << " " << label->text().toStdString();
            const QString whole = ToQString(model->Caption);
            if (designFont) {
                EXPECT_EQ(label->text(), whole) << name.toStdString();
            } else if (label->text() != whole) {
                EXPECT_TRUE(label->toolTip().startsWith(whole)) << name.toStdString();
            }
        }
    }
    // The buttons with a text: the file rows' choosers and the insert-nowhere option.
    for (const auto* button : window->Draw()->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window->Draw()) || button->text().isEmpty()) continue;
        const int needs = qobject_cast<const QRadioButton*>(button)
                              ? button->sizeHint().width()
                              : QFontMetrics(button->font()).horizontalAdvance(button->text()) + 6;
        EXPECT_LE(needs, button->width()) << button->objectName().toStdString();
    }
    // The title's box ends with the window: a long title is cut short, told whole in its tooltip.
    const QLabel* title = window->LabelGroupTitle();
    EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->text()), title->width());
    const QString whole = ToQString(FormMain::Panel().LabelGroupTitle.Caption);
    if (title->text() != whole) {
        EXPECT_EQ(title->toolTip(), whole);
    }
    window->resize(1200, 480);
    EXPECT_EQ(title->text(), whole);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PanelTextFit, ::testing::ValuesIn(CatalogueKeys()),
                         [](const auto& info) { return "Preset" + std::to_string(info.index); });

}  // namespace
}  // namespace kb::editor
