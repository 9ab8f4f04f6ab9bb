#pragma once
#include <map>
#include <string>

namespace platform {

// The save-file package: named key-value files in the app's private data folder. A file is
// written whole and read whole; entries are strings (the caller serialises its records).
class SaveFilePackage {
public:
    using Entries = std::map<std::string, std::string>;

    virtual ~SaveFilePackage() = default;
    // False when the file is missing or unreadable.
    virtual bool Load(const std::string& name, Entries& entries) const = 0;
    // Replaces the file; false when it could not be written.
    virtual bool Write(const std::string& name, const Entries& entries) = 0;
    virtual bool Exists(const std::string& name) const = 0;
    virtual bool Delete(const std::string& name) = 0;
    // Moves an unreadable file out of the way, logging one error line with both paths.
    virtual void SetAside(const std::string& name) = 0;
};

}  // namespace platform
