// The whole right-click road with the real executable: a saved menu, the browser stand-in
// right-clicking an entry, the script starting the program, the request writing its
// hand-over file, and the address the script then opens.
#include <gtest/gtest.h>

#include "tests/endtoend/RequestRoadFixture.h"

namespace kb {
namespace {

using test::PageClick;
using test::Record;

class RequestRoad : public test::RequestRoadFixture {
protected:
    // An any-site entry: the page value between the two halves of the address.
    static void MakeTemplate(MenuEntry& entry, const std::u16string& title, const std::u16string& head) {
        entry.Group = u"任意サイト";
        entry.Title = title;
        entry.Parameter[0] = head;
        entry.Parameter[2] = u"&src=kb";
        entry.FlagUse[0] = entry.FlagUse[1] = entry.FlagUse[2] = true;
        entry.InsertPosition = 1;
        entry.Context = ContextBit::Normal | ContextBit::TextSelect | ContextBit::Anchor | ContextBit::Unknown;
        entry.Style = u"URL";
    }
};

PageClick Selecting(std::u16string text) {
    PageClick click;
    click.event = "MenuExtTextSelect";
    click.selection = std::move(text);
    click.url = u"http://page.example/";
    click.title = u"題名";
    return click;
}

TEST_F(RequestRoad, ASelectionOpensTheEntrysAddress) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));

    int exitCode = -1;
    auto records = test::RightClick(u"Search", Selecting(u"日本 \"x\" /launcher /m 0"), &exitCode);
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(Opened(records),
              (std::vector<Record>{{u"open",
                                    u"http://s.example/?q=%E6%97%A5%E6%9C%AC+%22x%22+%2Flauncher+%2Fm+0&src=kb\r\n",
                                    u"_blank"}}));
}

TEST_F(RequestRoad, ABatchGroupOpensEachMembersAddress) {
    AddRoot();
    TreeNode* group = AddNode(u"Batch_0000", u"Both");
    AddNode(u"Context_0001", u"UTF", group);
    AddNode(u"Context_0002", u"EUC", group);
    Menus[0].Group = u"SYSTEM";
    Menus[0].Title = u"BatchGroup";
    Menus[0].Context = ContextBit::TextSelect;
    MakeTemplate(Menus[1], u"UTF-8", u"http://u.example/?q=");
    MakeTemplate(Menus[2], u"EUC", u"http://e.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));

    auto records = test::RightClick(u"Both", Selecting(u"日本"));
    EXPECT_EQ(Opened(records), (std::vector<Record>{{u"open", u"http://u.example/?q=%E6%97%A5%E6%9C%AC&src=kb\r\n", u"_blank"},
                                                    {u"open", u"http://e.example/?q=%C6%FC%CB%DC&src=kb\r\n", u"_blank"}}));
}

TEST_F(RequestRoad, AnUnknownContextFollowsThePresetsPrecedence) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));

    // The templates prefer the selection, then the link.
    PageClick click = Selecting(u"");
    click.event = "MenuExtUnknown";
    click.link = u"http://l.example/a b";
    auto records = test::RightClick(u"Search", click);
    EXPECT_EQ(Opened(records),
              (std::vector<Record>{{u"open", u"http://s.example/?q=http%3A%2F%2Fl.example%2Fa+b&src=kb\r\n", u"_blank"}}));
}

}  // namespace
}  // namespace kb
