#pragma once
// Drives the browser stand-in (tests/standin/browser.js): a right-click on one entry of
// the MenuExt key with given page data, and what the stand-in saw happen.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kb::test {

// The page data of one right-click. An absent link is a click on an element without one.
struct PageClick {
    std::string event = "MenuExtDefault";
    std::u16string selection;
    std::u16string url;
    std::optional<std::u16string> link;
    std::optional<std::u16string> parentLink;
    std::u16string title;
    bool shift = false;
    bool ctrl = false;
};

// One observation: a JSON array of strings, e.g. ["open", address, target].
using Record = std::vector<std::u16string>;

// tests/standin/<name>
std::filesystem::path StandInFile(const std::string& name);

// Right-clicks the entry `entryText` of the current user's registry file; the records the
// stand-in wrote, in order. `exitCode` receives the stand-in's exit status (-1 when it had
// to be killed). It runs as RunChecked runs a program: a box that the request shows and no
// test expects fails the test. `beforeRun`: a shell command the stand-in runs before each
// start of the program by the script (KB_RUN_INDEX holding its place, from 0), after it read
// the script.
std::vector<Record> RightClick(const std::u16string& entryText, const PageClick& click, int* exitCode = nullptr,
                               const std::string& beforeRun = {});

// The command RightClick runs: the stand-in writing its records to `record`.
std::vector<std::string> RightClickCommand(const std::u16string& entryText, const PageClick& click,
                                           const std::filesystem::path& record, const std::string& beforeRun = {});

// A file of JSON arrays of strings, one per line (missing file: none).
std::vector<Record> ReadRecords(const std::filesystem::path& file);

// The text as JavaScript's encodeURIComponent gives it.
std::u16string EncodeUriComponent(const std::u16string& text);

}  // namespace kb::test
