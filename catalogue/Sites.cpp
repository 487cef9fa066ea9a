#include "catalogue/Sites.h"

namespace kb::catalogue {
namespace {

// Hosts are the real public hosts of the services the presets address. Identifiers that
// belong to an account (affiliate and associate codes) are never guessed: such a role
// holds a value that cannot be anybody's.
constexpr SiteValue kSites[] = {
    // The product's own web site; a placeholder host until a real one exists.
    {u"product-site", u"www.kestrelbay.example"},
    // The search engine's Japanese and .com sites, and the encyclopedia's Japanese site.
    {u"google-ja", u"www.google.co.jp"},
    {u"google-com", u"www.google.com"},
    {u"wikipedia-ja", u"ja.wikipedia.org"},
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
