/*
 * Builds the current preset and menu entries in code so tests of the address builder need no
 * files. Preset first clears the current preset and then appends one value per parameter to each
 * of its parallel lists, so index k means the same parameter in every list. Each parameter's
 * choices go into one shared list, with the start index and count recorded beside the parameter.
 * Entry fills parameter slots from 0 upward and marks each one in use. FromEntry passes such an
 * entry, together with an optional page, to BuildUrlFromEntry and returns only the address.
 */
#pragma once
// A current preset and entries made in code, for tests of the address builder.
#include <initializer_list>
#include <string_view>

#include "engine/MenuEntry.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"

namespace kb::test {

struct Param {
    std::u16string_view kind;
    std::u16string_view expression = u"";
    std::u16string_view defaultValue = u"";
    std::u16string_view range = u"";
    std::initializer_list<std::u16string_view> choices = {};  // "display\tvalue"
};

// Makes the current preset: a header, a footer and these parameters.
inline void Preset(std::u16string_view header, std::initializer_list<Param> params, std::u16string_view footer = u"",
                   UrlEncodingCode encoding = UrlEncodingCode::Utf8) {
    // Without this reset, the parallel lists would keep an earlier test's parameters and the new
    // ones would land at the wrong indexes.
    ResetCurrentPreset();
    CurrentPreset.UrlHeader = header;
    CurrentPreset.UrlFooter = footer;
    CurrentPreset.ParamEncoding = encoding;
    for (const auto& p : params) {
        CurrentPreset.ParamName.Append(u"p,");
        CurrentPreset.ParamAttribute.Append(std::u16string(p.kind));
        CurrentPreset.ParamExpression.Append(std::u16string(p.expression));
        CurrentPreset.ParamDefault.Append(std::u16string(p.defaultValue));
        CurrentPreset.ParamRange.Append(std::u16string(p.range));
        // This is read before this parameter's choices are appended, so the count is the index
        // where they will begin. For example, two parameters with two choices and then one choice
        // get starts 0 and 2; a parameter with no choices gets -1.
        CurrentPreset.ParamChoiceStart.Append(p.choices.size() ? CurrentPreset.ParamChoice.Count() : -1);
        CurrentPreset.ParamChoiceCount.Append(static_cast<int32_t>(p.choices.size()));
        for (auto choice : p.choices) CurrentPreset.ParamChoice.Append(std::u16string(choice));
    }
}

// An entry using every parameter, with these stored values.
inline MenuEntry Entry(std::initializer_list<std::u16string_view> values, int16_t insertPosition = -1) {
    MenuEntry entry;
    int k = 0;
    for (auto value : values) {
        entry.Parameter[k] = value;
        // The shared counter keeps the value and its in-use flag on the same slot, so three values
        // fill slots 0, 1 and 2.
        entry.FlagUse[k++] = true;
    }
    entry.InsertPosition = insertPosition;
    return entry;
}

inline std::u16string FromEntry(const MenuEntry& entry, std::u16string_view page = u"") {
    // Whatever the builder writes into this program string is dropped, because these tests compare
    // only the address.
    std::u16string program;
    return BuildUrlFromEntry(entry, page, program);
}

}  // namespace kb::test
