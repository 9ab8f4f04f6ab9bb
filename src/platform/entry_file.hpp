#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// The byte layout of a file of named entries (the save-file package's files, the data files'
// journal), version 1, all integers little-endian:
//   "CVSF"  u16 version  u32 entry count
//   per entry: u32 key length, key bytes (UTF-8), u32 value length, value bytes
//   u32 CRC-32 (IEEE) of every byte before it
// Bytes that break any of this, or go on after the checksum, do not decode.
using EntryMap = std::map<std::string, std::string>;
std::uint32_t Crc32(std::string_view bytes);  // IEEE, as zlib and PNG compute it
std::string EncodeEntries(const EntryMap& entries);
bool DecodeEntries(std::string_view bytes, EntryMap& entries);

}  // namespace platform
