#pragma once
// A menu built as the editor holds it, saved, and what the next start then shows: for the
// tests of the save as one commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/ContextMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/MenuSave.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Request.h"
#include "engine/Script.h"
#include "foundation/RegistryReaders.h"
#include "foundation/Settings.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "platform/WriteSteps.h"
#include "tests/engine/MenuFixture.h"
#include "tests/support/TestSupport.h"

namespace kb::test {

namespace fs = std::filesystem;

// Whether `told` says what is wrong with a journal or a record in words, giving none of the
// system's texts of the errors their readers find (EILSEQ's speaks of multibyte characters).
inline bool SaysWhatIsWrongInWords(const std::u16string& told) {
    for (int error : {EILSEQ, EINVAL, EPERM, E2BIG, ELOOP, EISDIR, EFBIG, ENOTDIR})
        if (told.find(Reason(error)) != std::u16string::npos) return false;
    return true;
}

// The editor's start, in a process of its own that ends at its `k`-th step.
inline void StartKilledAtStep(int k) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        write_steps::Arm(k, write_steps::Fault::Stop);
        ResetMenuSaveState();
        FinishInterruptedSave();
        LoadMenus(u"", 0);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
}

// The editor's start cut at its `k`-th step: killed there (StartKilledAtStep), or with the
// step failing, in which case it goes on to finish the start but its load (`load`).
inline void StartCutAtStep(int k, write_steps::Fault fault, bool load) {
    if (fault == write_steps::Fault::Stop) return StartKilledAtStep(k);
    ResetMenuSaveState();
    write_steps::Arm(k, fault, EIO);
    FinishInterruptedSave();
    write_steps::Disarm();
    if (load) LoadMenus(u"", 0);
}

// A top-level entry (no members) or a batch group with its members, by their texts.
struct Top {
    std::u16string text;
    std::vector<std::u16string> members;
};
using Menu = std::vector<Top>;

// Texts in registry order (the top level of a browser-mode load is listed by name).
inline const Menu kOldMenu = {{u"Alpha", {}}, {u"Beta", {}}, {u"Group", {u"Gamma", u"Kappa"}}};
inline const Menu kNewMenu = {{u"Alpha", {}}, {u"Delta", {}}, {u"Epsilon", {}}, {u"Zeta", {u"Eta"}}};

// The tree as its texts: "Alpha,Group[Gamma,Kappa]".
inline std::string Shown(const std::vector<TreeNode*>& nodes) {
    std::string out;
    for (const TreeNode* node : nodes) {
        if (!out.empty()) out.push_back(',');
        out.append(ToUtf8(node->Text()));
        if (node->Children().empty()) continue;
        out.push_back('[');
        out.append(Shown(node->Children()));
        out.push_back(']');
    }
    return out;
}
inline std::string Shown(const Menu& menu) {
    std::string out;
    for (const Top& top : menu) {
        if (!out.empty()) out.push_back(',');
        out.append(ToUtf8(top.text));
        for (size_t i = 0; i < top.members.size(); ++i) {
            out.push_back(i == 0 ? '[' : ',');
            out.append(ToUtf8(top.members[i]));
        }
        if (!top.members.empty()) out.push_back(']');
    }
    return out;
}

class MenuSaveTest : public test::MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        write_steps::Disarm();
        DataFolder = folders::FromPath(Data());
        fs::create_directories(Data() / "Script");
        TempFolder = folders::FromPath(dir_.path() / "Temp");
        fs::remove_all(RegistryFolder());
    }
    void TearDown() override {
        write_steps::Disarm();
        ResetMenuSaveState();
        ResetSettingsState();
        MenuModelTest::TearDown();
    }

    fs::path Data() const { return dir_.path() / "Kestrelbay"; }
    static fs::path RegistryFolder() { return registry::RegistryFile(registry::Root::CurrentUser).parent_path(); }
    fs::path MenuPath() const { return Data() / (LauncherMode ? "MenuLauncher.INI" : "Menu.INI"); }

    // Builds the menu as the editor holds it before a save: the tree and Menus in step.
    static void Build(const Menu& menu) {
        ResetMenuModel();
        ResetMenuTree();
        int number = 0;
        auto add = [&](TreeNode* parent, const std::u16string& head, const std::u16string& text, bool group) {
            MenuEntry entry;
            entry.Key = Key(head.c_str(), number++);
            entry.Text = text;
            entry.Style = group ? u"BAT" : u"URL";
            if (!group) {
                entry.Group = u"任意サイト";
                entry.Title = u"UTF-8";
                entry.Version = GetBuiltInPresetVersion(entry.Group, entry.Title);
                entry.Context = 16;
            }
            Menus.push_back(entry);
            return Tree().Add(parent, TreeRelation::Child, entry.Key, text);
        };
        for (const Top& top : menu) {
            TreeNode* node =
                add(Node(u"Root"), top.members.empty() ? u"Context_" : u"Batch_", top.text, !top.members.empty());
            for (const auto& member : top.members) add(node, u"Context_", member, false);
        }
    }

    // What the editor's next start shows, as texts.
    std::string NextStart() {
        ResetMenuSaveState();
        FinishInterruptedSave();
        LoadMenus(u"", 0);
        return Shown(Node(u"Root")->Children());
    }

    // The registered entries' texts; every one has a marker naming an entry whose script
    // is the one registered.
    static std::vector<std::u16string> Registered() {
        std::vector<std::u16string> texts;
        for (const std::u16string& name : GetMenuExtNames()) {
            bool failed = false;
            const int32_t marker = RegReadDword(HKEY_CURRENT_USER, MenuExtSubkey(name), kMenuExtMarker, failed);
            EXPECT_FALSE(failed) << ToUtf8(name) << " has no marker";
            if (failed) continue;
            const auto script = registry::QueryValue(registry::Root::CurrentUser, MenuExtSubkey(name), u"");
            EXPECT_EQ(script, registry::Value::String(MenuScriptPath(static_cast<int16_t>(marker))));
            EXPECT_TRUE(fs::exists(folders::ToPath(MenuScriptPath(static_cast<int16_t>(marker)))));
            texts.push_back(name);
        }
        return texts;
    }
    static std::vector<std::u16string> TopTexts() {
        std::vector<std::u16string> texts;
        for (const TreeNode* node : Node(u"Root")->Children()) texts.push_back(node->Text());
        return texts;
    }

    // The program's own files a save writes, by path and content: the menu file, the
    // scripts and the registry file.
    std::map<fs::path, std::string> OwnFiles() const {
        std::map<fs::path, std::string> files;
        std::vector<fs::path> candidates{MenuPath(), registry::RegistryFile(registry::Root::CurrentUser)};
        std::error_code ec;
        for (const auto& item : fs::directory_iterator(Data() / "Script", ec))
            if (!item.path().filename().string().starts_with(".")) candidates.push_back(item.path());
        for (const fs::path& file : candidates)
            if (fs::is_regular_file(file)) files[file] = ReadBytes(file);
        return files;
    }

    // The temporary files, journals and records of a set-aside left in the folders a save
    // writes.
    std::vector<std::string> LeftOvers() const {
        std::vector<std::string> found;
        for (const fs::path& folder : {Data(), Data() / "Script", RegistryFolder()}) {
            std::error_code ec;
            for (const auto& item : fs::directory_iterator(folder, ec)) {
                const std::string name = item.path().filename().string();
                if (name.starts_with(".") || name.ends_with(".journal") || name.ends_with(".journal.aside"))
                    found.push_back(name);
            }
        }
        return found;
    }
    // The folders a save writes, kept as they are now, to be put back so (after each of many
    // tries from the same disk).
    void KeepFolders() const {
        fs::remove_all(Kept());
        fs::create_directories(Kept());
        for (const fs::path& folder : {Data(), RegistryFolder()})
            fs::copy(folder, Kept() / folder.filename(), fs::copy_options::recursive);
    }
    void PutBackFolders() const {
        for (const fs::path& folder : {Data(), RegistryFolder()}) {
            fs::remove_all(folder);
            fs::copy(Kept() / folder.filename(), folder, fs::copy_options::recursive);
        }
    }
    fs::path Kept() const { return dir_.path() / "kept"; }

    // Every file and link below the data and registry folders, by path: a file's content, a
    // link's target.
    std::map<fs::path, std::string> Disk() const {
        std::map<fs::path, std::string> disk;
        for (const fs::path& folder : {Data(), RegistryFolder()}) {
            std::error_code ec;
            for (auto it = fs::recursive_directory_iterator(folder, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (it->is_symlink())
                    disk[it->path()] = "-> " + fs::read_symlink(it->path()).string();
                else if (it->is_regular_file())
                    disk[it->path()] = ReadBytes(it->path());
            }
        }
        return disk;
    }

    // A right-click request on entry `number` as its start runs in the program, a process of
    // its own with nothing of the editor's: whether it may serve the entry from the menu file it
    // read. A request changes nothing below the data and registry folders, whatever it finds.
    bool RequestMayServe(int16_t number) {
        fs::create_directories(folders::ToPath(TempFolder));  // where it hands over
        const std::map<fs::path, std::string> before = Disk();
        ResetMenuSaveState();
        const bool may = MenuMayServeRequest(number, ReadMenuFileForRequest(MenuFileName(), number));
        EXPECT_EQ(Disk(), before) << "a request changed the disk";
        return may;
    }
    // The request a script's start makes: its number, with the entry's identity and the
    // place in a batch group's script that the start gives.
    bool RequestMayServe(const ScriptStart& start) {
        ArgIdentity = FromUtf8(start.identity);
        if (start.identity.empty()) ArgIdentity.reset();
        ArgBatch = FromUtf8(start.batch);
        const bool may = RequestMayServe(static_cast<int16_t>(start.number));
        ArgIdentity.reset();
        ArgBatch.clear();
        return may;
    }

    // Keeps the folders as they are now, and gives how many steps a start's finish of what
    // they hold takes (run once, whole, to count them; `PutBackFolders` undoes it).
    int KeepFoldersAndCountTheFinish() const {
        KeepFolders();
        ResetMenuSaveState();
        write_steps::Disarm();
        FinishInterruptedSave();
        return write_steps::Count();
    }

    // As if they had been written an hour ago.
    void AgeEverything() const {
        for (const fs::path& folder : {Data(), Data() / "Script", RegistryFolder()}) {
            std::error_code ec;
            for (const auto& item : fs::directory_iterator(folder, ec))
                fs::last_write_time(item.path(), fs::file_time_type::clock::now() - std::chrono::hours(1), ec);
        }
    }

    // The folders as a save of `menu` leaves them, and the menu model then holding `next`.
    void StartFrom(const Menu& menu, const Menu& next) {
        fs::remove_all(Data());
        fs::create_directories(Data() / "Script");
        fs::remove_all(RegistryFolder());
        Build(menu);
        ASSERT_TRUE(SaveMenus(u""));
        Build(next);
        Prompts().Clear();
    }

    test::TempDir dir_;
};

}  // namespace kb::test
