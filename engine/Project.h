#pragma once
// The preset loader and the current preset: the one preset the program works with at a
// time, read from its sheet by LoadPreset and read by the address builders, the
// parameter panel and the menu operations.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/DynArray.h"

namespace kb {

// How a parameter's value (or, for the redirect, the whole address) is encoded.
enum class UrlEncodingCode : uint8_t {
    NoEncode = 0,
    ShiftJis = 1,
    ShiftJisTwice = 2,
    ShiftJisBidders = 3,
    Utf8 = 4,
    Utf8LinkShare = 5,
    Euc = 6,
    EucAucFan = 7,
    Unicode = 8,
};

// A preset as the loader reads it from its sheet: what the address builders, the
// parameter panel and the menu operations use.
struct Preset {
    std::u16string PresetGroup;
    std::u16string PresetTitle;
    float PresetVersion = 0.0f;
    float PresetSubVersion = 0.0f;  // read, never used
    std::u16string UrlHeader;
    std::u16string UrlFooter;
    std::u16string SiteTopUrl;
    std::u16string SiteSettingsUrl;
    std::u16string SiteGuideUrl;
    std::u16string RedirectHeader;
    std::u16string RedirectFooter;
    UrlEncodingCode ParamEncoding = UrlEncodingCode::NoEncode;
    UrlEncodingCode RedirectEncoding = UrlEncodingCode::NoEncode;
    std::u16string StandardMenuText;
    int32_t DefaultContext = 0;  // ContextBit set selected by default
    int32_t OfferedContext = 0;  // ContextBit set the preset may be offered in
    std::u16string ContextPrecedence;
    int16_t DefaultInsertPosition = -1;  // parameter receiving the page value, -1 none

    // One element per parameter, in parameter order; the parameter count is ParamName's.
    StringArray ParamName;  // name & "," & sub-name
    StringArray ParamComment;
    StringArray ParamExpression;  // address fragment written before the value
    StringArray ParamAttribute;   // the kind: "Fix", "Combo", "Text", ...
    StringArray ParamRange;
    StringArray ParamDefault;
    BooleanArray ParamInitialUse;
    BooleanArray ParamUseLocked;
    LongArray ParamChoiceStart;  // first choice in ParamChoice, -1 none
    LongArray ParamChoiceCount;
    // Every parameter's choices together, each "display" TAB "value".
    StringArray ParamChoice;
};

// The current preset: the one preset the program works with at a time. Every LoadPreset
// replaces it as a whole, except that an encoding keyword the loader does not know leaves
// its code as the preset before left it.
extern Preset CurrentPreset;

// Element k of one of the preset's per-parameter texts; "" when the preset has no such
// parameter.
const std::u16string& ParamAt(const StringArray& array, int k);

// Replaces the current preset with the preset of this group and title: in the developer
// edition from the file Preset/<group>/<title>.Txt of the program folder when there is
// one, else from the built-in catalogue. A preset the catalogue does not hold is damaged
// program data: the catalogue's question ends the program. Always true.
bool LoadPreset(std::u16string_view group, std::u16string_view title);

// Whether LoadPreset finds this preset without the damaged-data question: a built-in
// preset, or in the developer edition a preset file. Asks nothing.
bool PresetAvailable(std::u16string_view group, std::u16string_view title);

// Fills the current preset from a sheet, as LoadPreset does once it has the sheet.
void LoadPresetFromSheet(const StringGrid& sheet);

// The version (r1 c2) of the built-in preset, whatever files the developer edition has.
float GetBuiltInPresetVersion(std::u16string_view group, std::u16string_view title);

// False when a parameter of the current preset is of the kind "FileExe".
bool IsUrlPreset();

// The developer edition's file for a preset, nothing when the group or the title could
// lead out of the program folder's "Preset" folder.
std::optional<std::filesystem::path> DeveloperPresetFile(std::u16string_view group, std::u16string_view title);

// A number written as text: optional blanks, an optional sign, digits with an optional
// decimal point, an optional exponent, optional blanks. Nothing for any other text.
std::optional<double> NumberFromText(std::u16string_view text);

// The current preset back to its state before any load.
void ResetCurrentPreset();

}  // namespace kb
