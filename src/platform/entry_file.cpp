/*
 * Packs a map of named strings into one checksummed byte string and unpacks it again. Encoding
 * writes the header, the length-prefixed entries and last the checksum; decoding verifies the
 * checksum first and then walks the body with a bounds-checked reader. The caller's map is
 * replaced only after everything has parsed.
 */
#include "platform/entry_file.hpp"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr char kMagic[4] = {'C', 'V', 'S', 'F'};
constexpr std::uint16_t kVersion = 1;

// Shifts instead of copying memory, so the machine's byte order does not matter: 258 in two bytes
// becomes 02 01.
void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Keeps `at` no greater than the size of `in`; otherwise the subtractions in the bounds checks
// would wrap around.
struct Reader {
    std::string_view in;
    std::size_t at = 0;
    bool Get(std::uint32_t& value, int bytes) {
        if (in.size() - at < static_cast<std::size_t>(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
        at += static_cast<std::size_t>(bytes);
        return true;
    }
    bool Text(std::string& out) {
        std::uint32_t n = 0;
        // The length is compared with what remains, not added to the position, so a huge value
        // cannot overflow.
        if (!Get(n, 4) || in.size() - at < n) return false;
        out.assign(in.substr(at, n));
        at += n;
        return true;
    }
};

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string EncodeEntries(const EntryMap& entries) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, kVersion, 2);
    Put(out, entries.size(), 4);
    for (const auto& [key, value] : entries) {
        Put(out, key.size(), 4);
        out += key;
        Put(out, value.size(), 4);
        out += value;
    }
    // The checksum is computed before Put appends to `out`, so it does not cover itself.
    Put(out, Crc32(out), 4);
    return out;
}

bool DecodeEntries(std::string_view bytes, EntryMap& entries) {
    // The smallest file has 14 bytes: magic 4, version 2, count 4, checksum 4. The subtractions of
    // 4 below rely on this.
    if (bytes.size() < sizeof kMagic + 2 + 4 + 4 || bytes.substr(0, 4) != std::string_view(kMagic, 4))
        return false;
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader crc{bytes, bytes.size() - 4};
    std::uint32_t stored = 0;
    if (!crc.Get(stored, 4) || stored != Crc32(body)) return false;
    Reader r{body, 4};
    std::uint32_t version = 0, count = 0;
    if (!r.Get(version, 2) || version != kVersion || !r.Get(count, 4)) return false;
    EntryMap read;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key, value;
        if (!r.Text(key) || !r.Text(value)) return false;
        // When a key occurs twice, the later value wins.
        read[key] = value;
    }
    // Bytes left over here mean that the count and the entries disagree.
    if (r.at != body.size()) return false;
    entries = std::move(read);
    return true;
}

}  // namespace platform
