// Every preset of the catalogue through the parameter panel: it shows without a message,
// writing it straight back changes nothing, and the panel's browse builds the address a
// request builds for the same entry and text.
#include <gtest/gtest.h>

#include "catalogue/Presets.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPanelEntry.h"
#include "platform/CodePage.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

std::vector<std::u16string> CatalogueKeys() {
    std::vector<std::u16string> keys;
    for (const auto& entry : PresetKeyTable()) keys.emplace_back(entry.key);
    return keys;
}

// What differs between two entries, field by field ("" when nothing does).
std::string Differences(const MenuEntry& a, const MenuEntry& b) {
    std::string out;
    for (int k = 0; k < kParameterSlots; ++k) {
        if (a.Parameter[k] != b.Parameter[k])
            out += "Parameter(" + std::to_string(k) + ") " + ToUtf8(a.Parameter[k]) + " -> " + ToUtf8(b.Parameter[k]) +
                   "; ";
        if (a.FlagUse[k] != b.FlagUse[k]) out += "FlagUse(" + std::to_string(k) + "); ";
    }
    if (a.InsertPosition != b.InsertPosition)
        out += "InsertPosition " + std::to_string(a.InsertPosition) + " -> " + std::to_string(b.InsertPosition) + "; ";
    if (a.Context != b.Context)
        out += "Context " + std::to_string(a.Context) + " -> " + std::to_string(b.Context) + "; ";
    if (a.OpenMode != b.OpenMode)
        out += "OpenMode " + std::to_string(a.OpenMode) + " -> " + std::to_string(b.OpenMode) + "; ";
    if (a.Style != b.Style) out += "Style; ";
    if (!(a == b) && out.empty()) out = "other fields";
    return out;
}

class PanelSweep : public ::testing::TestWithParam<std::u16string> {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetMenuModel();
        FormMain::ResetPanel();
        test::Prompts().Clear();
        ResetMenuTree();
        // Every browser present, so that every open-with button can be pressed.
        IeExePath = FirefoxExePath = OperaExePath = ChromeExePath = VivaldiExePath = u"/usr/bin/browser";
    }
    void TearDown() override {
        FormMain::ResetPanel();
        FormMain::ResetWindowState();
        ResetMenuModel();
        ResetCurrentPreset();
        ResetProgramState();
    }

    // Adds the preset as a new entry and shows it as a click on its node does.
    int16_t AddAndShow() {
        const std::u16string& key = GetParam();
        const auto blank = key.find(u' ');
        const std::u16string group = key.substr(0, blank), title = key.substr(blank + 1);
        LoadPreset(group, title);
        TreeNode* node = AddMenuFromPreset(TreeMenu().Find(u"Root"), u"", group, title);
        if (!node) return -1;
        FormMain::ShowMenuNode(node);
        return FindMenuIndex(node->Key());
    }
};

TEST_P(PanelSweep, ShowsAndWritesBackUnchanged) {
    const int16_t index = AddAndShow();
    ASSERT_GE(index, 0);
    EXPECT_TRUE(test::Prompts().Shown().empty());
    const FormMain::ParameterPanelState& panel = FormMain::Panel();
    EXPECT_EQ(static_cast<int>(panel.Rows.size()), std::min(CurrentPreset.ParamName.Count(), kParameterSlots));
    EXPECT_TRUE(panel.DrawVisible);
    EXPECT_EQ(panel.ShownKey, Menus[index].Key);
    // Writing back keeps everything: a value the panel cannot show as it is (a number's
    // text that is no number) or shows with no control (a hidden context button's bit)
    // stays as stored.
    const MenuEntry expected = Menus[index];
    FormMain::ApplyPanelToMenu();
    EXPECT_EQ(Differences(expected, Menus[index]), "");
}

TEST_P(PanelSweep, BrowseBuildsTheAddressOfARequest) {
    const int16_t index = AddAndShow();
    ASSERT_GE(index, 0);
    FormMain::ApplyPanelToMenu();  // the entry as the panel stores it
    // The page input reaches the parameter that receives it in both; where the preset
    // inserts it nowhere, the text is in no address.
    const std::u16string text = u"日本 語&x";
    FormMain::ComboSearch().Text = text;
    ArgTitle.clear();
    std::u16string panelProgram, requestProgram;
    const std::u16string fromPanel = FormMain::BuildUrlFromPanel(panelProgram);
    const std::u16string fromRequest = BuildUrlFromMenu(index, text, requestProgram);
    // Two differences are meant: the panel decodes character references in choices and
    // options, and shows a "{Title}" placeholder as it stands while a request puts the
    // page title there.
    bool meantToDiffer = false;
    for (int k = 0; k < CurrentPreset.ParamAttribute.Count(); ++k) {
        if (!Menus[index].FlagUse[k]) continue;
        if (CurrentPreset.ParamDefault[k] == u"{Title}" && CurrentPreset.ParamAttribute[k] == u"Fix")
            meantToDiffer = true;
        if (CurrentPreset.ParamAttribute[k] == u"Option" &&
            CurrentPreset.ParamDefault[k].find(u'&') != std::u16string::npos)
            meantToDiffer = true;
        if (CurrentPreset.ParamAttribute[k] == u"Combo" && CurrentPreset.ParamChoiceStart[k] >= 0)
            for (int i = 0; i < CurrentPreset.ParamChoiceCount[k]; ++i)
                if (CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[k] + i].find(u"&") != std::u16string::npos)
                    meantToDiffer = true;
    }
    if (!meantToDiffer) {
        EXPECT_EQ(fromPanel, fromRequest);
    }
    EXPECT_EQ(panelProgram, requestProgram);
}

INSTANTIATE_TEST_SUITE_P(, PanelSweep, ::testing::ValuesIn(CatalogueKeys()),
                         [](const auto& info) { return "Preset" + std::to_string(info.index); });

}  // namespace
}  // namespace kb
