// The case-file parser on arbitrary text: it must return a case or an error, never crash, hang
// or read out of bounds. Seeds: the shipped assets/cases/*.xml.
#include <cstddef>
#include <cstdint>
#include <string>

#include "caseplay/case_file.hpp"
#include "engine/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto parsed = corvain::CaseFile::Parse(xml, error)) {
        // What the case screen relies on.
        if (parsed->pages.empty() || parsed->options.empty() || parsed->rightOption < 0 ||
            parsed->rightOption >= static_cast<int>(parsed->options.size()))
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    engine::Log::Clear();
    return 0;
}
