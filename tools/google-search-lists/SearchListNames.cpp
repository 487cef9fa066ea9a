// Writes the language and region choice lists of the web-search sheets as two sheet
// fragments, each row the Japanese display name of a code from ICU's locale data and the
// value the search engine expects. The codes and their order are the search engine's;
// a few rows keep a fixed wording whatever ICU says (see kOwnNames), among them the two
// withdrawn region codes, which ICU maps to a successor's name.
//
// Usage: SearchListNames <folder>   writes <folder>/_GoogleSearchLanguages.txt and
//                                   <folder>/_GoogleSearchRegions.txt
#include <unicode/uldnames.h>
#include <unicode/ustring.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The search engine's language codes in its order. ICU knows Hebrew as "he".
constexpr std::string_view kLanguages =
    "is ar hy it id uk et eo nl ca el hr sv es sk sl sr th cs da de tr no hu tl fi fr bg vi iw be fa pl pt lv lt ro "
    "ru en ko zh-CN zh-TW ja";
const std::map<std::string, std::string> kIcuLanguage = {{"iw", "he"}};

// The search engine's region codes in its order, two of them withdrawn from ISO 3166-1
// since (AN, YU).
constexpr std::string_view kRegions =
    "AF AL DZ AS AD AO AI AQ AG AR AM AW AU AT AZ BS BH BD BB BY BE BZ BJ BM BT BO BA BW BV BR IO VG BN BG BF BI KH "
    "CM CA CV KY CF TD CL CN CX CC CO KM CG CD CK CR HR CU CY CZ DK DJ DM DO EC EG SV GQ ER EE ET FK FO FJ FI FR GF "
    "PF TF GA GM GE DE GH GI GR GL GD GP GU GT GN GW GY HT HM HN HK HU IS IN ID IR IQ IE IL IT CI JM JP JO KZ KE KI "
    "KW KG LA LV LB LS LR LY LI LT LU MO MK MG MW MY MV ML MT MH MQ MR MU YT MX FM MD MC MN MS MA MZ MM NA NR NP NL "
    "AN NC NZ NI NE NG NU NF KP MP NO OM PK PW PS PA PG PY PE PH PN PL PT PR QA RE RO RU RW SH KN LC PM VC WS SM ST "
    "SA SN YU SC SL SG SK SI SB SO ZA GS KR ES LK SD SR SJ SZ SE CH SY TW TJ TZ TH TG TK TO TT TN TR TM TC TV VI UG "
    "UA AE GB US UM UY UZ VU VA VE VN WF EH YE ZM ZW";

// Names the lists show whatever ICU says: the historical names of the withdrawn codes,
// the search engine's own wording for Filipino and the two written forms of Chinese, and
// the first and last rows of each list, so that a newer ICU cannot change them.
const std::map<std::string, std::string> kOwnNames = {
    {"lang_is", "アイスランド語"},        {"lang_tl", "フィリピン語"},       {"lang_iw", "ヘブライ語"},
    {"lang_zh-CN", "中国語（簡体）"},     {"lang_zh-TW", "中国語（繁体）"},  {"lang_ja", "日本語"},
    {"countryAF", "アフガニスタン"},      {"countryAN", "オランダ領アンティル諸島"},
    {"countryYU", "セルビア・モンテネグロ"}, {"countryZW", "ジンバブエ"},
};

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string Utf8(const UChar* text, int32_t length) {
    std::string out(static_cast<size_t>(length) * 3 + 1, '\0');
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &status);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<size_t>(written));
    return out;
}

// The short form where ICU has one (香港 rather than the full administrative name).
class JapaneseNames {
public:
    JapaneseNames() {
        UDisplayContext context[] = {UDISPCTX_STANDARD_NAMES, UDISPCTX_LENGTH_SHORT};
        UErrorCode status = U_ZERO_ERROR;
        names_ = uldn_openForContext("ja", context, 2, &status);
        if (U_FAILURE(status)) names_ = nullptr;
    }
    ~JapaneseNames() {
        if (names_) uldn_close(names_);
    }
    bool ok() const { return names_ != nullptr; }

    std::string Language(const std::string& code) const {
        return Name(code, [this](const char* c, UChar* out, int32_t size, UErrorCode* status) {
            return uldn_languageDisplayName(names_, c, out, size, status);
        });
    }
    std::string Region(const std::string& code) const {
        return Name(code, [this](const char* c, UChar* out, int32_t size, UErrorCode* status) {
            return uldn_regionDisplayName(names_, c, out, size, status);
        });
    }

private:
    template <typename Lookup>
    static std::string Name(const std::string& code, Lookup lookup) {
        UChar buffer[256];
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = lookup(code.c_str(), buffer, 256, &status);
        if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING) return {};
        std::string name = Utf8(buffer, length);
        return name == code ? std::string() : name;  // a code ICU has no name for comes back as it is
    }
    ULocaleDisplayNames* names_ = nullptr;
};

struct Row {
    std::string name;
    std::string value;
};

bool WriteFragment(const std::string& path, const std::string& what, const std::vector<Row>& rows) {
    UVersionInfo version;
    u_getVersion(version);
    char versionText[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, versionText);
    std::ofstream out(path, std::ios::binary);
    out << "# " << what << ", after the sheet's first row. Generated by\n"
        << "# tools/google-search-lists/generate.sh from the Japanese display names of ICU " << versionText
        << ";\n# change the generator and run it again rather than editing these lines.\n";
    for (const Row& row : rows) out << "choice \"" << row.name << "\" " << row.value << "\n";
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <sheet folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    JapaneseNames names;
    if (!names.ok()) {
        std::cerr << "ICU has no Japanese display names\n";
        return 1;
    }
    bool sound = true;
    // The row's own name if it has one, else ICU's, which `fits` must accept.
    auto name = [&](const std::string& value, const std::string& fromIcu, auto fits) {
        auto own = kOwnNames.find(value);
        if (own != kOwnNames.end()) {
            if (!fromIcu.empty() && fromIcu != own->second)
                std::cerr << "note: " << value << " keeps " << own->second << " (ICU: " << fromIcu << ")\n";
            return own->second;
        }
        if (fromIcu.empty() || fromIcu.find_first_of("\"\t\r\n") != std::string::npos || !fits(fromIcu)) {
            std::cerr << "no usable name for " << value << (fromIcu.empty() ? "" : ": " + fromIcu) << "\n";
            sound = false;
        }
        return fromIcu;
    };

    std::vector<Row> languages;
    for (const std::string& code : Words(kLanguages)) {
        auto icu = kIcuLanguage.find(code);
        std::string value = "lang_" + code;
        // A language's name from ICU reads "...語", as the list's other rows do.
        auto endsInGo = [](const std::string& shown) { return shown.ends_with("語"); };
        languages.push_back({name(value, names.Language(icu != kIcuLanguage.end() ? icu->second : code), endsInGo), value});
    }
    std::vector<Row> regions;
    for (const std::string& code : Words(kRegions)) {
        std::string value = "country" + code;
        regions.push_back({name(value, names.Region(code), [](const std::string&) { return true; }), value});
    }
    if (languages.size() != 43 || regions.size() != 238) {
        std::cerr << "expected 43 languages and 238 regions, have " << languages.size() << " and " << regions.size()
                  << "\n";
        sound = false;
    }
    if (!sound) return 1;
    if (!WriteFragment(folder + "/_GoogleSearchLanguages.txt", "The search languages", languages) ||
        !WriteFragment(folder + "/_GoogleSearchRegions.txt", "The search regions", regions)) {
        std::cerr << "cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
