#pragma once
// A menu entry as the editor's add button makes it from a built-in preset, and what a
// request builds from it: the ground the preset families' worked examples stand on.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/IeMenuEdit.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "tests/engine/MenuFixture.h"

namespace kb::test {

class PresetEntryTest : public MenuModelTest {
protected:
    void TearDown() override {
        ResetCurrentPreset();
        MenuModelTest::TearDown();
    }

    // A new entry made from the preset, under "Root"; the preset stays loaded.
    static MenuEntry NewEntry(std::u16string_view group, std::u16string_view title) {
        if (!Node(u"Root")) AddRoot();
        EXPECT_TRUE(AddSampleMenu(Node(u"Root"), std::u16string(group), std::u16string(title)));
        return Menus.back();
    }

    struct Built {
        std::u16string address;
        std::u16string program;
        size_t valueAt = 0;  // where the page value begins in the address
    };
    // What a request builds from the entry for this page value.
    static Built Build(const MenuEntry& entry, std::u16string_view pageValue) {
        LoadPreset(entry.Group, entry.Title);
        Built built;
        built.address = BuildUrlFromEntry(entry, pageValue, built.program, &built.valueAt);
        return built;
    }
    // The same address before a redirect wraps it.
    static std::u16string Unwrapped(const MenuEntry& entry, std::u16string_view pageValue) {
        LoadPreset(entry.Group, entry.Title);
        RedirectHeader.clear();
        std::u16string program;
        return BuildUrlFromEntry(entry, pageValue, program);
    }
};

}  // namespace kb::test
