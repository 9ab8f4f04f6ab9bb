#pragma once
#include <pugixml.hpp>
#include <string>

namespace platform {

// The stand-ins' XML files in the data folder. Reading: the root element named `root`, or an
// empty node when the file is missing, or unreadable (then it is moved aside, with an error
// line, and the caller starts afresh). Writing replaces the file atomically.
pugi::xml_node ReadXmlFile(const std::string& path, const char* root, pugi::xml_document& doc);
void WriteXmlFile(const std::string& path, const pugi::xml_document& doc);

}  // namespace platform
