#include "catalogue/Sites.h"

namespace kb::catalogue {
namespace {

// Hosts are the real public hosts of the services the presets address. Identifiers that
// belong to an account (affiliate and associate codes) are never guessed: such a role
// holds a value that cannot be anybody's.
constexpr SiteValue kSites[] = {
    // The product's own web site; a placeholder host until a real one exists.
    {u"product-site", u"www.kestrelbay.example"},

    // The encyclopedia's Japanese edition, whose articles explain most services.
    {u"wikipedia-ja", u"ja.wikipedia.org"},

    // The bulletin board's thread-title search.
    {u"2ch-find", u"find.2ch.net"},

    // The shopping mall: every search leaves through its affiliate redirect.
    {u"rakuten-affiliate", u"hb.afl.rakuten.co.jp"},
    {u"rakuten-search", u"search.rakuten.co.jp"},
    {u"rakuten-books", u"books.rakuten.co.jp"},
    {u"rakuten-member", u"my.rakuten.co.jp"},
    {u"rakuten-auction", u"auction.rakuten.co.jp"},
    {u"rakuten-top", u"www.rakuten.co.jp"},
    {u"rakuten-event", u"event.rakuten.co.jp"},
    {u"rakuten-download", u"dl.rakuten.co.jp"},
    {u"rakuten-travel-web", u"web.travel.rakuten.co.jp"},
    {u"rakuten-travel", u"travel.rakuten.co.jp"},
    {u"rakuten-rental", u"rental.rakuten.co.jp"},
    // The mall's identifiers have the form of its own (four groups of eight hexadecimal
    // digits); these all-zero values are placeholders no account holds. The maker's code
    // rides on every search, the link codes only on the section top pages.
    {u"rakuten-affiliate-id", u"00000000.00000000.00000000.00000000"},
    {u"rakuten-books-link-id", u"00000000.00000000.00000000.00000001"},
    {u"rakuten-travel-link-id", u"00000000.00000000.00000000.00000002"},
    {u"rakuten-rental-link-id", u"00000000.00000000.00000000.00000003"},

    // The Chinese search engine's Japanese service.
    {u"baidu-web", u"www.baidu.jp"},
    {u"baidu-video", u"video.baidu.jp"},
    {u"baidu-image", u"image.baidu.jp"},
    // The maker's browsers' sites; placeholder hosts like the product's own.
    {u"glintvoyage-site", u"www.glintvoyage.example"},
    {u"sorrelgate-site", u"www.sorrelgate.example"},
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
    {u"google-com", u"www.google.com"},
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
