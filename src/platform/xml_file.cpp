/*
 * Loads and saves XML documents by path, logging failures instead of returning them, so a caller
 * sees at most an empty node.
 */
#include "platform/xml_file.hpp"

#include <sstream>

#include "engine/log.hpp"
#include "platform/safe_files.hpp"

namespace platform {

pugi::xml_node ReadXmlFile(const std::string& path, const char* root, pugi::xml_document& doc) {
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    // A missing file is normal, so it returns before anything is moved or logged.
    if (parsed.status == pugi::status_file_not_found) return {};
    pugi::xml_node node = doc.child(root);
    // A well-formed file with another root element counts as unreadable too. The node points into
    // doc, which must outlive it.
    if (parsed && node) return node;
    std::string error, aside = AsideName(path);
    if (MoveAside(path, aside, error))
        engine::Log::Error("notifications: " + path + " is unreadable, moved aside to " + aside);
    else
        engine::Log::Error("notifications: " + path + " is unreadable and cannot be moved aside: " + error);
    return {};
}

void WriteXmlFile(const std::string& path, const pugi::xml_document& doc) {
    std::ostringstream text;
    doc.save(text);
    std::string error;
    if (!WriteFileAtomically(path, text.str(), error))
        engine::Log::Error("notifications: cannot write " + path + ": " + error);
}

}  // namespace platform
