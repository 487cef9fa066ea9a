#include "tests/catalogue/PresetTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MainWindowTrees.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"

namespace kb::test {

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
