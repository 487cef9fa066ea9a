#pragma once
// The sheet descriptions of catalogue/sheets, compiled into the program by the build
// (cmake/EmbedSheets.cmake). Each is the file's text (UTF-8) under its identifier.
#include <span>
#include <string_view>

namespace kb::catalogue {

struct EmbeddedSheet {
    std::string_view id;    // file name without ".txt"
    std::string_view text;  // the file's bytes
};

// Every embedded description, ordered by identifier.
std::span<const EmbeddedSheet> EmbeddedSheets();

}  // namespace kb::catalogue
