#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.hpp"
#include "engine/picture_size.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/picture_cache.hpp"
#include "platform/entry_file.hpp"
#include "sdl/offscreen_window.hpp"

namespace sdl_test {
namespace {

using engine::RectTransform;

void BigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A black one-bit PNG of any size in little space: every byte of its pixel data is zero, which
// deflate writes as one literal and then copies of 258 bytes, 13 bits each. So a picture of
// 30000 x 30000 pixels is a file of under a megabyte, as one sent to the game might be.
std::string BlackPng(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t raw = static_cast<std::uint64_t>(height) * (1 + (width + 7) / 8);
    std::string deflate = {0x78, 0x01};  // zlib header
    std::uint64_t bits = 0;
    int count = 0;
    auto put = [&](std::uint32_t value, int n, bool reversed) {  // Huffman codes go highest bit first
        for (int i = 0; i < n; ++i) {
            const int bit = reversed ? (value >> (n - 1 - i)) & 1 : (value >> i) & 1;
            bits |= static_cast<std::uint64_t>(bit) << count;
            if (++count == 8) {
                deflate.push_back(static_cast<char>(bits));
                bits = 0;
                count = 0;
            }
        }
    };
    put(1, 1, false);    // the last block
    put(1, 2, false);    // fixed Huffman codes
    put(0x30, 8, true);  // literal 0
    std::uint64_t left = raw - 1;
    for (; left >= 258; left -= 258) {
        put(0xC5, 8, true);  // length 258
        put(0, 5, true);     // distance 1
    }
    for (; left > 0; --left) put(0x30, 8, true);
    put(0, 7, true);  // end of block
    if (count) deflate.push_back(static_cast<char>(bits));
    // Adler-32 of zeros: 1, and the count once for every byte.
    BigEndian(deflate, static_cast<std::uint32_t>((raw % 65521) << 16 | 1));

    auto chunk = [](const std::string& type, const std::string& data) {
        std::string out;
        BigEndian(out, static_cast<std::uint32_t>(data.size()));
        out += type + data;
        BigEndian(out, platform::Crc32(type + data));
        return out;
    };
    std::string header;
    BigEndian(header, width);
    BigEndian(header, height);
    header += std::string{1, 0, 0, 0, 0};  // one bit a pixel, grey
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", deflate) +
           chunk("IEND", "");
}

// A JPEG's first bytes: SOI, an APP0 segment, then the frame header with height 300 and width 500.
const std::string kJpeg("\xFF\xD8\xFF\xE0\x00\x04JF\xFF\xC0\x00\x11\x08\x01\x2C\x01\xF4\x03", 18);

struct PictureFile {
    const char* name;
    std::string (*bytes)();
    bool drawn;
    const char* refusal;  // what the one line says, past "picture 'picture.png' does not load"
};

class PictureLimits : public OffscreenWindow, public ::testing::WithParamInterface<PictureFile> {
protected:
    void TearDown() override {
        engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
        std::filesystem::remove_all(folder_);
        OffscreenWindow::TearDown();
    }
    std::string folder_ = ::testing::TempDir() + "corvain-pictures-" + std::to_string(::getpid());
};

// A picture the game does not decode (larger than it draws, no PNG, a PNG cut short) is refused with
// one line, and what holds it shows its plain colour; one within the limit is drawn.
TEST_P(PictureLimits, APictureItDoesNotDecodeIsRefusedWithOneLine) {
    const PictureFile& f = GetParam();
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ + "/picture.png", std::ios::binary) << f.bytes();
    engine::Resources::SetRoot(folder_);

    engine::Image* picture =
        Panel(canvas_, "picture", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {600, 600}), {255, 255, 255, 255});
    picture->picture = "picture.png";
    const std::size_t mark = engine::Log::LineCount();
    Capture();
    backend_->Renderer().Pictures().FinishPending();
    Frame();
    Capture();
    const SDL_Rect box = PixelsOf(picture->GetObject());
    EXPECT_EQ(Pixel(box.x + box.w / 2, box.y + box.h / 2), f.drawn ? (Rgb{0, 0, 0}) : (Rgb{255, 255, 255}));
    int refused = 0;
    for (const auto& line : engine::Log::LinesSince(mark))
        refused += line.text.find("picture 'picture.png' does not load") != std::string::npos &&
                   line.text.find(f.refusal) != std::string::npos;
    EXPECT_EQ(refused, f.drawn ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureLimits,
    ::testing::Values(PictureFile{"thirty_thousand_a_side", [] { return BlackPng(30000, 30000); }, false,
                                  "at most 4096 a side"},
                      PictureFile{"one_pixel_too_wide", [] { return BlackPng(4097, 8); }, false,
                                  "at most 4096 a side"},
                      PictureFile{"the_largest_it_draws", [] { return BlackPng(4096, 64); }, true, ""},
                      PictureFile{"a_jpeg", [] { return kJpeg; }, false, "not a PNG picture"},
                      PictureFile{"a_png_cut_short",
                                  [] {
                                      const std::string png = BlackPng(64, 64);
                                      return png.substr(0, png.size() - 16);
                                  },
                                  false, "does not decode"}),
    [](const auto& row) { return std::string(row.param.name); });

// The size comes from the PNG header alone; any other kind of picture has none.
TEST(PictureSize, ComesFromThePngHeader) {
    const std::string png = BlackPng(640, 480);
    auto size = engine::ReadPictureSize(png);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 640);
    EXPECT_EQ(size->height, 480);
    for (const std::string& bad : {png.substr(0, 20), kJpeg, std::string("GIF89a........")})
        EXPECT_FALSE(engine::ReadPictureSize(bad));
}

}  // namespace
}  // namespace sdl_test
