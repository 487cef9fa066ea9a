#pragma once
// Host names and identifiers that the preset sheets name by role. A sheet description
// writes ${role}; the sheet builder puts the value from this one table in its place, so
// a host that moves is changed here once for every sheet.
#include <optional>
#include <span>
#include <string_view>

namespace kb::catalogue {

struct SiteValue {
    std::u16string_view role;
    std::u16string_view value;
};

// Every role with its value.
std::span<const SiteValue> SiteTable();

// The value of a role, nothing when the table has no such role.
std::optional<std::u16string_view> LookUpSite(std::u16string_view role);

// The host of the product's own web site (role "product-site").
std::u16string_view ProductSiteHost();

}  // namespace kb::catalogue
