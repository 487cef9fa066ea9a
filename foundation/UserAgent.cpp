/*
 * Builds the user-agent text once from the browser version, the OS version and the registry's
 * post-platform tokens, and records the browser's major version for other code to read.
 */
#include "foundation/UserAgent.h"

#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "foundation/RegistryReaders.h"
#include "foundation/SystemFacts.h"

namespace kb {

std::u16string UserAgent;
int16_t IeMajorVersion = 0;

namespace {

// Unknown majors, 8 among them and any later one, use the MSIE 8.0 template.
const char16_t* TemplateFor(int major) {
    switch (major) {
        case 6: return u"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT ###)";
        case 7: return u"Mozilla/4.0 (compatible; MSIE 7.0; Windows NT ###)";
        case 9: return u"Mozilla/5.0 (compatible; MSIE 9.0; Windows NT ###; Trident/5.0)";
        case 10: return u"Mozilla/5.0 (compatible; MSIE 10.0; Windows NT ###; Trident/6.0)";
        default: return u"Mozilla/4.0 (compatible; MSIE 8.0; Windows NT ###)";
    }
}

}  // namespace

std::u16string GetIeVersion() {
    const std::u16string key = u"Software\\Microsoft\\Internet Explorer";
    bool failed = false;
    // svcVersion is tried first; the failure flag is never looked at, only an empty result moves
    // on to "Version".
    std::u16string version = RegReadString(HKEY_LOCAL_MACHINE, key, u"svcVersion", failed);
    if (version.empty()) version = RegReadString(HKEY_LOCAL_MACHINE, key, u"Version", failed);
    return version;
}

void BuildUserAgent() {
    // Example: "11.0.9600" gives "11", so IeMajorVersion is 11 but the default MSIE 8.0 template
    // is used; an unreadable version gives 6.
    std::u16string major = GetField(GetIeVersion(), u".", 0, true);
    auto number = ParseNumber(major);
    auto asInt = number ? RoundToInt16(*number) : std::nullopt;
    IeMajorVersion = asInt.value_or(6);
    std::u16string text = TemplateFor(IeMajorVersion);

    int32_t platformId = 0, winMajor = 0, winMinor = 0;
    GetWindowsVersionName(platformId, winMajor, winMinor);
    // When no OS version is found the three outputs stay 0, so "###" becomes "0.0".
    text = ReplaceAll(text, u"###", NumberToText(winMajor) + u"." + NumberToText(winMinor));

    for (const char16_t* key : {u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\User Agent\\Post Platform",
                                u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\5.0\\User Agent\\Post Platform"}) {
        StringArray names = RegGetValueNames(HKEY_LOCAL_MACHINE, key);
        if (!names.HasElements()) continue;
        std::u16string joined;
        for (int32_t i = 0; i <= names.UBound(); ++i) {
            if (i > 0) joined += u"; ";
            joined += names[i];
        }
        // The tokens go in before every ")", and each template has one. Tokens A and B give
        // "...Windows NT 6.1; A; B)"; the second key's tokens come after the first key's.
        text = ReplaceAll(text, u")", u"; " + joined + u")");
    }
    UserAgent = text;
}

}  // namespace kb
