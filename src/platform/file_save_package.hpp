#pragma once
#include <string>
#include <string_view>

#include "platform/save_file_package.hpp"

namespace platform {

// Our save-file package: "<name>.dat" in the data folder, replaced atomically on every write.
// Byte layout, version 1 (all integers little-endian):
//   "CVSF"  u16 version  u32 entry count
//   per entry: u32 key length, key bytes (UTF-8), u32 value length, value bytes
//   u32 CRC-32 (IEEE) of every byte before it
// A file that breaks any of this, or has bytes after the checksum, does not load. With no
// folder (tests) the files are kept in memory, in the same bytes.
class FileSavePackage : public SaveFilePackage {
public:
    explicit FileSavePackage(std::string folder) : folder_(std::move(folder)) {}

    bool Load(const std::string& name, Entries& entries) const override;
    bool Write(const std::string& name, const Entries& entries) override;
    bool Exists(const std::string& name) const override;
    bool Delete(const std::string& name) override;
    void SetAside(const std::string& name) override;

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name + ".dat"; }

    static std::string Encode(const Entries& entries);
    static bool Decode(std::string_view bytes, Entries& entries);

private:
    std::string folder_;
    std::map<std::string, std::string> memory_;
};

}  // namespace platform
