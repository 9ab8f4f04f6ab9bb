#pragma once
#include <pugixml.hpp>
#include <string>

#include "platform/data_files.hpp"

namespace platform {

// The notification stand-ins' XML files among the data files. Reading: the root element named
// `root`, or an empty node when the file is missing, or unreadable (then it is set aside, with an
// error line, and the caller starts afresh). Writing stages the whole file for the next commit.
pugi::xml_node ReadXmlFile(DataFiles& files, const std::string& name, const char* root,
                           pugi::xml_document& doc);
void StageXmlFile(DataFiles& files, const std::string& name, const pugi::xml_document& doc);

}  // namespace platform
