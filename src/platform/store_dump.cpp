#include "platform/store_dump.hpp"

#include <string>
#include <variant>

namespace platform {
namespace {

void AppendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

std::string DumpStore(const SettingsStore& store) {
    std::string out;
    for (const SettingsStore::Entry& entry : store.Entries()) {
        AppendEscaped(out, entry.key);
        if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
            out += "\tint\t";
            out += std::to_string(*number);
        } else {
            out += "\tstring\t";
            AppendEscaped(out, std::get<std::string>(entry.value));
        }
        out += '\n';
    }
    return out;
}

}  // namespace platform
