#include "catalogue/Sites.h"

namespace kb::catalogue {
namespace {

// Hosts are the real public hosts of the services the presets address. Identifiers that
// belong to an account (affiliate and associate codes) are never guessed: such a role
// holds a value that cannot be anybody's.
constexpr SiteValue kSites[] = {
    // The product's own web site; a placeholder host until a real one exists.
    {u"product-site", u"www.kestrelbay.example"},
    // The encyclopedia's Japanese edition, whose articles serve as guide pages.
    {u"wikipedia-ja", u"ja.wikipedia.org"},
    // The search engine's Japanese sites.
    {u"google-ja", u"www.google.co.jp"},
    {u"google-images-ja", u"images.google.co.jp"},
    {u"google-video-ja", u"video.google.co.jp"},
    {u"google-books-ja", u"books.google.co.jp"},
    {u"google-translate-ja", u"translate.google.co.jp"},
    // The online store's Japanese site, and the associate tag its redirect page carries.
    {u"amazon-ja", u"www.amazon.co.jp"},
    {u"amazon-associate-tag", u"kestrelbay-00"},
    // The auction-price site; its domain is also the group and menu text of its presets.
    {u"aucfan", u"aucfan.com"},
    // The magazine store, and the affiliate code its site link and searches carry.
    {u"fujisan", u"www.fujisan.co.jp"},
    {u"fujisan-affiliate-code", u"kestrelbay-00"},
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
