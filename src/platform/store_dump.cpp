/*
 * Turns settings into text, one escaped line per entry, from a live store or from a store file.
 * Both routes share the Line helpers, so an entry reads alike in either dump. The file route also
 * merges in the values the game cannot hold.
 */
#include "platform/store_dump.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "platform/in_memory_store.hpp"
#include "platform/sqlite_reading.hpp"
#include "platform/sqlite_store.hpp"

namespace platform {
namespace {

// The backslash is doubled too; otherwise a real tab and a backslash followed by t would both come
// out as \t.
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

std::string Line(const std::string& key, const std::string& type, const std::string& value) {
    std::string out;
    AppendEscaped(out, key);
    out += '\t' + type + '\t';
    AppendEscaped(out, value);
    return out + '\n';
}

std::string Line(const SettingsStore::Entry& entry) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value))
        return Line(entry.key, "int", std::to_string(*number));
    // Anything but an int must be a string here: std::get throws on another alternative.
    return Line(entry.key, "string", std::get<std::string>(entry.value));
}

}  // namespace

std::string DumpStore(const SettingsStore& store) {
    std::string out;
    for (const SettingsStore::Entry& entry : store.Entries()) out += Line(entry);
    return out;
}

bool DumpStoreFile(const std::string& folder, std::string& out, std::string& error) {
    InMemoryStore loaded;
    std::map<std::string, std::string> unreadable;
    const std::string path = (std::filesystem::path(folder) / SqliteStore::kFileName).string();
    if (!ReadSnapshot(path, loaded, unreadable, error)) return false;
    // Sorted by key like the rest, the values the game cannot hold in their places.
    std::map<std::string, std::string> lines;
    for (const SettingsStore::Entry& entry : loaded.Entries()) lines[entry.key] = Line(entry);
    // Added second, so a key found in both maps keeps its "other" line.
    for (const auto& [key, held] : unreadable) lines[key] = Line(key, "other", held);
    // Cleared only after a successful read, so a failure leaves the caller's text in out
    // untouched.
    out.clear();
    for (const auto& [key, line] : lines) out += line;
    return true;
}

}  // namespace platform
