#pragma once
// A menu entry made from a built-in preset the way the editor makes a new one (every
// parameter at its default, the preset's use and insert marks applied), and the address
// a right-click with a given page input builds from it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/Presets.h"
#include "engine/IeMenuEdit.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "tests/engine/MenuFixture.h"

namespace kb::test {

// One parameter of the new entry changed before the right-click: switched on or off and,
// when given, set to another value (a choice index for a "Combo").
struct ParameterChange {
    int k;
    bool use;
    std::optional<std::u16string> value = std::nullopt;
};

class PresetEntryTest : public MenuModelTest {
protected:
    void TearDown() override {
        ResetCurrentPreset();
        MenuModelTest::TearDown();
    }

    // The entry a new menu entry made from the preset gets, with `changes` applied.
    static MenuEntry NewEntry(const std::u16string& group, const std::u16string& title,
                              const std::vector<ParameterChange>& changes = {}) {
        if (!Node(u"Root")) AddRoot();
        LoadPreset(group, title);
        TreeNode* node = AddMenuFromPreset(Node(u"Root"), u"", group, title);
        EXPECT_NE(node, nullptr);
        MenuEntry entry = Menus.back();
        for (const ParameterChange& change : changes) {
            entry.FlagUse[change.k] = change.use;
            if (change.value) entry.Parameter[change.k] = *change.value;
        }
        return entry;
    }

    // The address a right-click with `pageInput` builds from `entry`.
    static std::u16string AddressOf(const MenuEntry& entry, std::u16string_view pageInput) {
        LoadPreset(entry.Group, entry.Title);
        std::u16string program;
        std::u16string address = BuildUrlFromEntry(entry, pageInput, program);
        EXPECT_EQ(program, u"");
        return address;
    }
};

}  // namespace kb::test
