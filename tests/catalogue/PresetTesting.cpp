#include "tests/catalogue/PresetTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MainWindowTrees.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"

namespace kb::test {

MenuEntry NewEntryFromPreset(std::u16string_view group, std::u16string_view title) {
    ResetMenuTree();
    LoadPreset(group, title);
    MenuEntry entry;
    if (AddMenuFromPreset(FormMain::TreeMenu().Find(u"Root"), u"", std::u16string(group), std::u16string(title))) {
        entry = Menus.back();
    } else {
        ADD_FAILURE() << "no entry was made";
    }
    ResetMenuModel();
    return entry;
}

std::u16string AddressFor(const MenuEntry& entry, std::u16string_view pageValue) {
    LoadPreset(entry.Group, entry.Title);
    std::u16string program;
    std::u16string address = BuildUrlFromEntry(entry, pageValue, program);
    EXPECT_EQ(program, u"");
    return address;
}

void ExpectLinesOfWidth(const StringArray& lines, int rows, int width) {
    ASSERT_EQ(lines.Count(), rows);
    for (int32_t i = 0; i < lines.Count(); ++i)
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), u'\t'), width - 1) << "line " << i;
}

std::vector<std::u16string> ChoicesOf(int k) {
    std::vector<std::u16string> choices;
    for (int32_t i = 0; i < ParamChoiceCount[k]; ++i) choices.push_back(ParamChoice[ParamChoiceStart[k] + i]);
    return choices;
}

}  // namespace kb::test
