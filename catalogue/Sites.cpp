#include "catalogue/Sites.h"

namespace kb::catalogue {
namespace {

// Hosts are the real public hosts of the services the presets address. Identifiers that
// belong to an account (affiliate and associate codes) are never guessed: such a role
// holds a value that cannot be anybody's.
constexpr SiteValue kSites[] = {
    // The product's own web site; a placeholder host until a real one exists.
    {u"product-site", u"www.kestrelbay.example"},
    // The encyclopedia's Japanese edition: articles and the explanation pages of presets.
    {u"encyclopedia-ja", u"ja.wikipedia.org"},
    // The Yahoo portal's services.
    {u"portal-top", u"www.yahoo.co.jp"},
    {u"portal-web-search", u"search.yahoo.co.jp"},
    {u"portal-image-search", u"image.search.yahoo.co.jp"},
    {u"portal-directory", u"dir.yahoo.co.jp"},
    {u"portal-dictionary", u"dic.yahoo.co.jp"},
    {u"portal-map", u"map.yahoo.co.jp"},
    {u"portal-map-search", u"search.map.yahoo.co.jp"},
    {u"portal-bookmark", u"bookmarks.yahoo.co.jp"},
    // YouTube.
    {u"video-site", u"www.youtube.com"},
    // Hatena's social bookmarks.
    {u"bookmark-service", u"b.hatena.ne.jp"},
    // Niconico: the domain its country sites share; the main site is "www." and this.
    {u"second-video-site-domain", u"nicovideo.jp"},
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
