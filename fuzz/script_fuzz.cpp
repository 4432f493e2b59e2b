// The input-script parser on any bytes: an error or events, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    return 0;
}
