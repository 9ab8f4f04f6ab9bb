/*
 * Maps each save name to one data file and passes the work on, keeping no state of its own.
 */
#include "platform/file_save_package.hpp"

#include "platform/entry_file.hpp"

namespace platform {

// False covers both a failed read and undecodable bytes; decoding is tried only after a good read.
bool FileSavePackage::Load(const std::string& name, Entries& entries) const {
    const engine::FileRead read = files_.Read(FileName(name));
    return read.Ok() && DecodeEntries(read.bytes, entries);
}

bool FileSavePackage::Write(const std::string& name, const Entries& entries) {
    files_.Replace(FileName(name), EncodeEntries(entries));
    return true;
}

bool FileSavePackage::Exists(const std::string& name) const { return files_.Exists(FileName(name)); }

// False means there was nothing to delete.
bool FileSavePackage::Delete(const std::string& name) {
    if (!files_.Exists(FileName(name))) return false;
    files_.Remove(FileName(name));
    return true;
}

void FileSavePackage::SetAside(const std::string& name) { files_.SetAside(FileName(name), "save file"); }

}  // namespace platform
