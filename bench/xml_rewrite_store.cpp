/*
 * Turns all the values held in memory into one XML document and replaces the file with it, so a
 * commit costs the same however little has changed.
 */
#include "xml_rewrite_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <variant>

namespace bench {

bool XmlRewriteStore::Commit() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("prefs");
    for (const auto& entry : values_.Entries()) {
        pugi::xml_node node = root.append_child("entry");
        node.append_attribute("key") = entry.key.c_str();
        if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
            node.append_attribute("int") = *number;
        } else {
            node.append_attribute("string") = std::get<std::string>(entry.value).c_str();
        }
    }
    std::ostringstream text;
    doc.save(text);
    const std::string bytes = text.str();

    const std::string temporary = path_ + ".tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // The call stands before "&& ok" here and below, so the sync and the close still run after a
    // failed write.
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    // The rename comes last: after any failure the old file is still in place.
    return ok && std::rename(temporary.c_str(), path_.c_str()) == 0;
}

}  // namespace bench
