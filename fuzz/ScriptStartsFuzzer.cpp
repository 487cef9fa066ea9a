// The starts a script file makes, as a request reads them from the menu's scripts after a
// refusal: any bytes (an earlier build's script, one edited by hand) give starts whose
// values stand in the text, each ending at a blank or a quote.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Script.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kb;
    fuzz::Setup();
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    for (const ScriptStart& start : ScriptStarts(script)) {
        for (const std::string& value : {start.identity, start.batch}) {
            fuzz::Check(script.find(value) != std::string_view::npos, "a value the text holds");
            fuzz::Check(value.find_first_of(" \"\r\n\t") == std::string::npos, "a value ends at a blank or quote");
        }
    }
    return 0;
}
