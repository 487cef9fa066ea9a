#include "catalogue/Sites.h"

namespace kb::catalogue {
namespace {

// Hosts are the real public hosts of the services the presets address. Identifiers that
// belong to an account (affiliate and associate codes) are never guessed: such a role
// holds a value that cannot be anybody's.
constexpr SiteValue kSites[] = {
    // The product's own web site; a placeholder host until a real one exists.
    {u"product-site", u"www.kestrelbay.example"},
    // The encyclopedia's Japanese edition, where most presets find their guide page.
    {u"wikipedia-ja", u"ja.wikipedia.org"},
    // NAVER's Japanese portal: one search site for every vertical, each vertical's top
    // page on a host of its own.
    {u"naver-search", u"search.naver.jp"},
    {u"naver-main", u"www.naver.jp"},
    {u"naver-matome", u"matome.naver.jp"},
    {u"naver-web", u"web.naver.jp"},
    {u"naver-bbs", u"bbs.naver.jp"},
    {u"naver-blog", u"blog.naver.jp"},
    {u"naver-image", u"image.naver.jp"},
    // The English dictionary: the publisher's top page and the dictionary's search site.
    {u"alc-top", u"www.alc.co.jp"},
    {u"alc-eijiro", u"eow.alc.co.jp"},
    {u"twitter", u"twitter.com"},
    // Yahoo's Japanese services. Translated pages come from a host of another domain.
    {u"yahoo-translate", u"honyaku.yahoo.co.jp"},
    {u"yahoo-translate-result", u"honyaku.yahoofs.jp"},
    {u"yahoo-auctions", u"auctions.yahoo.co.jp"},
    {u"yahoo-auctions-search", u"search.auctions.yahoo.co.jp"},
    {u"yahoo-shopping", u"shopping.yahoo.co.jp"},
    {u"yahoo-travel", u"travel.yahoo.co.jp"},
    {u"yahoo-finance-quote", u"quote.yahoo.co.jp"},
    // The three domestic travel searches share their host's first label: the travel
    // preset's header ends with it, and the chosen service supplies the rest of the name.
    {u"yahoo-travel-search-label", u"search"},
    {u"yahoo-hotel-search-rest", u"travel.yahoo.co.jp"},
    {u"yahoo-tour-search-rest", u"tour.travel.yahoo.co.jp"},
    {u"yahoo-guide-search-rest", u"guide.travel.yahoo.co.jp"},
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
