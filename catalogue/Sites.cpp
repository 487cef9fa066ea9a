#include "catalogue/Sites.h"

namespace kb::catalogue {
namespace {

// Hosts are the real public hosts of the services the presets address. Identifiers that
// belong to an account (affiliate and associate codes) are never guessed: such a role
// holds a value that cannot be anybody's.
constexpr SiteValue kSites[] = {
    // The product's own web site; a placeholder host until a real one exists.
    {u"product-site", u"www.kestrelbay.example"},
    // The maker's browsers' sites; placeholder hosts like the product's own.
    {u"glintvoyage-site", u"www.glintvoyage.example"},
    {u"sorrelgate-site", u"www.sorrelgate.example"},
    // The encyclopedia, whose articles explain most of the presets' sites.
    {u"wikipedia-ja", u"ja.wikipedia.org"},
    // Browsers' own pages.
    {u"google-ja", u"www.google.co.jp"},
    {u"mozilla-ja", u"www.mozilla.jp"},
    {u"opera-ja", u"jp.opera.com"},
    {u"lunascape", u"www.lunascape.jp"},
    {u"vivaldi", u"vivaldi.com"},
    {u"microsoft", u"www.microsoft.com"},
    // The dictionary application's home page.
    {u"ddwin-site", u"homepage3.nifty.com"},
    // Price comparison.
    {u"bestgate", u"www.bestgate.net"},
    {u"kakaku", u"kakaku.com"},
    {u"kakaku-search", u"search.kakaku.com"},
};

}  // namespace

std::span<const SiteValue> SiteTable() { return kSites; }

std::optional<std::u16string_view> LookUpSite(std::u16string_view role) {
    for (const auto& site : kSites)
        if (site.role == role) return site.value;
    return std::nullopt;
}

std::u16string_view ProductSiteHost() { return *LookUpSite(u"product-site"); }

}  // namespace kb::catalogue
