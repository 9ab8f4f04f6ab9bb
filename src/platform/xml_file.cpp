/*
 * Loads XML documents through DataFiles and stages them for writing back. A node handed out points
 * into the caller's document, so that document must outlive it.
 */
#include "platform/xml_file.hpp"

#include <sstream>

namespace platform {

pugi::xml_node ReadXmlFile(DataFiles& files, const std::string& name, const char* root,
                           pugi::xml_document& doc) {
    const engine::FileRead read = files.Read(name);
    if (read.status == engine::FileRead::Status::Missing) return {};
    if (read.Ok() && doc.load_buffer(read.bytes.data(), read.bytes.size()))
        if (pugi::xml_node node = doc.child(root)) return node;
    // A failed parse can leave part of a tree in doc.
    doc.reset();
    files.SetAside(name, "notifications");
    return {};
}

void StageXmlFile(DataFiles& files, const std::string& name, const pugi::xml_document& doc) {
    std::ostringstream text;
    doc.save(text);
    files.Replace(name, text.str());
}

}  // namespace platform
