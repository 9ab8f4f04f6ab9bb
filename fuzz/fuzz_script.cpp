// The script parser on arbitrary text: every line is a command of the table with its arguments,
// or the first that is not is named, and a message quotes a bounded part of it. Seeds: the
// shipped tests/scripts/*.txt and tests/window-scripts/*.txt.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/script_runner.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using corvain::ScriptRunner;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = ScriptRunner::Parse(text);
    if (auto* failure = std::get_if<ScriptRunner::ParseFailure>(&parsed)) {
        if (failure->why.empty()) __builtin_trap();
        if (ScriptRunner::Shown(failure->text).size() > ScriptRunner::kQuotedLength + 32) __builtin_trap();
        return 0;
    }
    for (const ScriptRunner::Line& line : std::get<std::vector<ScriptRunner::Line>>(parsed)) {
        if (line.words.empty()) __builtin_trap();
        // Every line the check let through names a row of the table that its words fit.
        if (!std::holds_alternative<const ScriptRunner::Command*>(ScriptRunner::Match(line.words))) __builtin_trap();
    }
    return 0;
}
