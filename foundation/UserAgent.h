#pragma once
// The HTTP user-agent text the web access class sends, built once at start-up.
#include <cstdint>
#include <string>

namespace kb {

extern std::u16string UserAgent;
extern int16_t IeMajorVersion;

// The browser version the registry reports ("svcVersion", else "Version").
std::u16string GetIeVersion();

// Builds UserAgent from the browser and system versions and the registered
// post-platform tokens; sets IeMajorVersion (6 when no version is found).
void BuildUserAgent();

}  // namespace kb
