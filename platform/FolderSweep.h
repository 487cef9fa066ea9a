#pragma once
// Removing files the program no longer needs from one of its folders, never through a link.
// The folder is reached from a base the user keeps where they like (a link there is the
// user's choice, and followed) without going through a link below it; only plain files go,
// and a link at a file's name is neither followed nor removed.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

namespace kb {

// Which files of a folder go: those whose name `named` takes and, of them, those `stale`
// takes by name and when they were last written.
struct SweepPick {
    std::function<bool(std::string_view name)> named;
    std::function<bool(std::string_view name, std::chrono::system_clock::time_point written)> stale;
};

// Removes the plain files of the folder `below` `base` ("" for `base` itself) that `pick`
// takes. Nothing when that folder cannot be opened, or a link stands for it or for a folder
// on the way to it below `base`.
void SweepPlainFiles(const std::filesystem::path& base, const std::filesystem::path& below, const SweepPick& pick);

}  // namespace kb
