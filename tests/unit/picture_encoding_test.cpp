// The picture as the terminals get it: braille and ASCII cells, the scaling
// to a text area's pixels, a Sixel image read back by libsixel's decoder,
// and the kitty chunks decoded back to the image.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/cell_picture.h"
#include "terminal/kitty_image.h"
#include "terminal/picture_text.h"
#include "terminal/png_image.h"
#include "terminal/scaled_picture.h"
#include "terminal/sixel_image.h"

extern char** environ;

namespace plinar {
namespace {

std::string Braille(unsigned bits) {
  std::string out = "\xE2";
  out += static_cast<char>(0xA0 | (bits >> 6));
  out += static_cast<char>(0x80 | (bits & 0x3F));
  return out;
}

// The cell of a braille line (3 bytes a cell).
std::string CellOf(const std::string& line, int cell) { return line.substr(static_cast<std::size_t>(cell) * 3, 3); }

TEST(PictureText, EveryPixelIsOneDotWithItsBit) {
  Bitmap picture;
  picture.Set(0, 0, true);      // cell (0, 0): 0x01
  picture.Set(3, 1, true);      // cell (1, 0): right column, second dot, 0x10
  picture.Set(4, 3, true);      // cell (2, 0): left column, fourth dot, 0x40
  picture.Set(639, 199, true);  // the last cell: 0x80
  for (int y = 4; y < 8; ++y)
    for (int x = 6; x < 8; ++x) picture.Set(x, y, true);  // cell (3, 1) full
  std::string text;
  AppendPictureText(text, picture);
  ASSERT_EQ(text.size(), 50u * (320 * 3 + 1));
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 50u);
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 320u * 3);
  EXPECT_EQ(CellOf(lines[0], 0), Braille(0x01));
  EXPECT_EQ(CellOf(lines[0], 1), Braille(0x10));
  EXPECT_EQ(CellOf(lines[0], 2), Braille(0x40));
  EXPECT_EQ(CellOf(lines[0], 3), Braille(0x00));
  EXPECT_EQ(CellOf(lines[1], 3), Braille(0xFF));
  EXPECT_EQ(CellOf(lines[49], 319), Braille(0x80));
  EXPECT_EQ(CellOf(lines[49], 318), "\u2800");
}

TEST(CellPicture, OnTheTextScreenADotCoversFourByTwoPixelsAndOneLitPixelLightsIt) {
  Bitmap picture;
  picture.Set(5, 3, true);  // dot (1, 1) of cell (0, 0): 0x10
  for (int x = 0; x < Bitmap::kWidth; ++x) picture.Set(x, 101, true);  // dot row 50: cell row 12, third dots
  for (int y = 0; y < Bitmap::kHeight; ++y) picture.Set(639, y, true);  // dot column 159: the right dots of cell 79
  const std::vector<std::string> rows = BrailleRows(picture, 160, 100);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(CellOf(rows[0], 0), Braille(0x10));
  for (int c = 0; c < 79; ++c) EXPECT_EQ(CellOf(rows[12], c), Braille(0x04 | 0x20)) << c;
  for (int r = 0; r < 25; ++r)
    if (r != 12) {
      EXPECT_EQ(CellOf(rows[static_cast<std::size_t>(r)], 79), Braille(0xB8)) << r;
    }
  EXPECT_EQ(CellOf(rows[12], 79), Braille(0xB8 | 0x04));
}

TEST(CellPicture, AsciiCellsAreLitWhereAnyPixelUnderThemIs) {
  Bitmap picture;
  picture.Set(15, 15, true);    // cell (1, 1) of 8 x 8 pixels
  picture.Set(639, 199, true);  // the last cell
  const std::vector<std::string> rows = AsciiRows(picture, 80, 25);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[1], " #" + std::string(78, ' '));
  EXPECT_EQ(rows[24], std::string(79, ' ') + "#");
  EXPECT_EQ(rows[0], std::string(80, ' '));
}

// A picture with long empty and full runs, single pixels and lines.
Bitmap SamplePicture() {
  Bitmap picture;
  std::uint32_t seed = 7;
  for (int k = 0; k < 400; ++k) {
    seed = seed * 1664525u + 1013904223u;
    picture.Set(static_cast<int>((seed >> 8) % 640), static_cast<int>((seed >> 20) % 200), true);
  }
  for (int x = 0; x < 640; ++x) picture.Set(x, 190, true);
  for (int y = 0; y < 200; ++y) picture.Set(20, y, true);
  for (int y = 50; y < 80; ++y)
    for (int x = 300; x < 420; ++x) picture.Set(x, y, true);
  for (int k = 0; k < 200; ++k) picture.Set(k * 3, k, true);
  return picture;
}

TEST(ScaledPicture, AGrownOrShrunkPictureKeepsEveryLitPixel) {
  const Bitmap picture = SamplePicture();
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 400}, {480, 325}, {160, 100}, {777, 333}}) {
    const PixelGrid grid = ScalePicture(picture, width, height);
    ASSERT_EQ(grid.lit.size(), static_cast<std::size_t>(width) * height);
    for (int y = 0; y < Bitmap::kHeight; ++y)
      for (int x = 0; x < Bitmap::kWidth; ++x) {
        // The target pixel under the centre of a source pixel covers it.
        const int tx = static_cast<int>((x + 0.5) * width / Bitmap::kWidth);
        const int ty = static_cast<int>((y + 0.5) * height / Bitmap::kHeight);
        if (picture.Lit(x, y)) {
          ASSERT_TRUE(grid.Lit(tx, ty)) << width << "x" << height << " at " << x << "," << y;
        }
      }
    // And a target pixel is lit only over lit source pixels.
    for (int ty = 0; ty < height; ++ty)
      for (int tx = 0; tx < width; ++tx) {
        if (!grid.Lit(tx, ty)) continue;
        const int x0 = tx * Bitmap::kWidth / width, x1 = ((tx + 1) * Bitmap::kWidth + width - 1) / width;
        const int y0 = ty * Bitmap::kHeight / height, y1 = ((ty + 1) * Bitmap::kHeight + height - 1) / height;
        bool any = false;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) any = any || picture.Lit(x, y);
        ASSERT_TRUE(any) << width << "x" << height << " at " << tx << "," << ty;
      }
  }
  const PixelGrid twice = ScalePicture(picture, 1280, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 1280; ++x) ASSERT_EQ(twice.Lit(x, y), picture.Lit(x / 2, y / 2));
}

// Every target pixel against the rule itself, over a picture of scattered
// pixels, runs and blank stretches: lit exactly when a source pixel of the
// rectangle it covers is lit. The sizes take in the picture's own, the
// braille and cell grids, growing and shrinking by whole and odd factors.
TEST(ScaledPicture, EveryPixelIsLitExactlyWhenAPixelItCoversIs) {
  Bitmap picture = SamplePicture();
  unsigned state = 12345;
  for (int k = 0; k < 3000; ++k) {
    state = state * 1103515245u + 12345u;
    picture.Set(static_cast<int>((state >> 8) % Bitmap::kWidth), static_cast<int>((state >> 20) % Bitmap::kHeight),
                true);
  }
  for (int x = 600; x < 640; ++x) picture.Set(x, 199, true);
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{
           {640, 200}, {1280, 400}, {80, 25}, {160, 100}, {777, 333}, {639, 201}, {641, 199}, {1, 1}, {800, 494}}) {
    const PixelGrid grid = ScalePicture(picture, width, height);
    ASSERT_EQ(grid.lit.size(), static_cast<std::size_t>(width) * height);
    for (int ty = 0; ty < height; ++ty)
      for (int tx = 0; tx < width; ++tx) {
        const int x0 = tx * Bitmap::kWidth / width;
        const int x1 = std::max(x0 + 1, ((tx + 1) * Bitmap::kWidth + width - 1) / width);
        const int y0 = ty * Bitmap::kHeight / height;
        const int y1 = std::max(y0 + 1, ((ty + 1) * Bitmap::kHeight + height - 1) / height);
        bool any = false;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) any = any || picture.Lit(x, y);
        ASSERT_EQ(grid.Lit(tx, ty), any) << width << "x" << height << " at " << tx << "," << ty;
      }
  }
}

// The checksums reckoned the plain way, a bit and a byte at a time.
std::uint32_t BitwiseCrc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t ByteByByteAdler32(const std::string& bytes) {
  std::uint32_t a = 1, b = 0;
  for (const char byte : bytes) {
    a = (a + static_cast<std::uint8_t>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k) value = (value << 8) | static_cast<std::uint8_t>(bytes.at(at + k));
  return value;
}

// The file taken apart by hand: every chunk's CRC, the stored blocks and the
// Adler sum of what they hold, and those rows against the pixels. The sizes
// take in rows that end inside a byte, an image data of several stored
// blocks, and grids all lit, mixed and nearly dark; a pixel is lit by any
// value but 0.
TEST(PngImage, ChecksumsBlocksAndRowsHoldTheGrid) {
  struct Case {
    int width, height;
    int every;  // a pixel lit where (31x + 17y) is a multiple of it
  };
  for (const Case c : {Case{1, 1, 1}, Case{7, 3, 5}, Case{8, 1, 1}, Case{9, 2, 5}, Case{63, 5, 3},
                       Case{800, 494, 7}, Case{800, 494, 1000003}, Case{2001, 700, 5}, Case{2001, 700, 1}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " every " << c.every);
    PixelGrid grid{c.width, c.height, std::vector<std::uint8_t>(static_cast<std::size_t>(c.width) * c.height)};
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if ((31 * x + 17 * y) % c.every == 0) grid.lit[static_cast<std::size_t>(y) * c.width + x] = static_cast<std::uint8_t>(x % 3 + 1);
    const std::string png = PngImage(grid);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));

    std::vector<std::string> types;
    std::string zlib;
    for (std::size_t at = 8; at < png.size();) {
      const std::uint32_t length = BigEndianAt(png, at);
      const std::string typed = png.substr(at + 4, 4 + length);
      ASSERT_EQ(BigEndianAt(png, at + 8 + length), BitwiseCrc32(typed)) << typed.substr(0, 4);
      types.push_back(typed.substr(0, 4));
      if (types.back() == "IHDR") {
        EXPECT_EQ(BigEndianAt(typed, 4), static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(BigEndianAt(typed, 8), static_cast<std::uint32_t>(c.height));
      }
      if (types.back() == "IDAT") zlib += typed.substr(4);
      at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    ASSERT_EQ(zlib.substr(0, 2), "\x78\x01");
    std::string rows;
    std::size_t at = 2;
    for (bool last = false; !last;) {
      last = (zlib.at(at) & 1) != 0;
      const std::size_t size = static_cast<std::uint8_t>(zlib.at(at + 1)) | static_cast<std::uint8_t>(zlib.at(at + 2)) << 8;
      const std::size_t complement = static_cast<std::uint8_t>(zlib.at(at + 3)) | static_cast<std::uint8_t>(zlib.at(at + 4)) << 8;
      ASSERT_EQ(size ^ complement, 0xFFFFu);
      rows += zlib.substr(at + 5, size);
      at += 5 + size;
    }
    ASSERT_EQ(zlib.size(), at + 4);
    EXPECT_EQ(BigEndianAt(zlib, at), ByteByByteAdler32(rows));

    const std::size_t row_bytes = (static_cast<std::size_t>(c.width) + 7) / 8;
    ASSERT_EQ(rows.size(), (row_bytes + 1) * c.height);
    for (int y = 0; y < c.height; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * (row_bytes + 1);
      ASSERT_EQ(rows[row], '\0') << "filter of row " << y;
      for (int x = 0; x < c.width; ++x) {
        const bool bit = (static_cast<std::uint8_t>(rows[row + 1 + x / 8]) >> (7 - x % 8)) & 1;
        ASSERT_EQ(bit, grid.Lit(x, y)) << x << "," << y;
      }
      for (int x = c.width; x < static_cast<int>(row_bytes * 8); ++x)
        ASSERT_EQ((static_cast<std::uint8_t>(rows[row + 1 + x / 8]) >> (7 - x % 8)) & 1, 0) << "padding " << x << "," << y;
    }
  }
}

// An independent program run with a fixed argument list; its exit status.
int RunTool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinar-picture-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // The RGB pixels of an image file, through ImageMagick.
  std::vector<std::uint8_t> Rgb(const std::string& image) const {
    EXPECT_EQ(RunTool({"convert", Path(image), "-depth", "8", "rgb:" + Path("pixels.rgb")}), 0);
    std::ifstream in(Path("pixels.rgb"), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  // Every pixel of the image as lit (the colour given) or dark.
  void ExpectImage(const std::vector<std::uint8_t>& rgb, const PixelGrid& grid, std::uint8_t dark_green) const {
    ASSERT_EQ(rgb.size(), grid.lit.size() * 3);
    for (int y = 0; y < grid.height; ++y)
      for (int x = 0; x < grid.width; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * grid.width + x) * 3;
        if (grid.Lit(x, y)) {
          ASSERT_TRUE(rgb[at] == 255 && rgb[at + 1] == 255 && rgb[at + 2] == 255) << x << "," << y;
        } else {
          ASSERT_TRUE(rgb[at] == 0 && rgb[at + 1] == dark_green && rgb[at + 2] == 0) << x << "," << y;
        }
      }
  }

 private:
  std::string dir_;
};

TEST_F(DecoderTest, TheSixelImageDecodesToTheScaledPicture) {
  const Bitmap picture = SamplePicture();
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{480, 325}, {640, 400}, {1280, 800}}) {
    const PixelGrid grid = ScalePicture(picture, width, height);
    const std::string sixel = SixelImage(grid);
    EXPECT_NE(sixel.find('!'), std::string::npos) << "runs are written as !n";
    Write("picture.six", sixel);
    ASSERT_EQ(RunTool({"sixel2png", "-i", Path("picture.six"), "-o", Path("picture.png")}), 0);
    ExpectImage(Rgb("picture.png"), grid, 0);

    // Register 0 paints every dark pixel: given another colour, they all take it.
    std::string green = sixel;
    const std::string black = "#0;2;0;0;0";
    ASSERT_NE(green.find(black), std::string::npos);
    green.replace(green.find(black), black.size(), "#0;2;0;100;0");
    Write("green.six", green);
    ASSERT_EQ(RunTool({"sixel2png", "-i", Path("green.six"), "-o", Path("green.png")}), 0);
    ExpectImage(Rgb("green.png"), grid, 255);
  }
}

std::string DecodeBase64(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned group = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') break;
    const std::size_t value = digits.find(c);
    EXPECT_NE(value, std::string::npos) << c;
    group = (group << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return out;
}

TEST_F(DecoderTest, TheKittyChunksCarryThePictureAsAPng) {
  const PixelGrid grid = ScalePicture(SamplePicture(), 800, 500);
  const std::vector<std::string> chunks = KittyImage(grid);
  ASSERT_GT(chunks.size(), 1u);
  std::string payload;
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    const std::string& chunk = chunks[k];
    ASSERT_EQ(chunk.substr(0, 3), "\x1b_G");
    ASSERT_EQ(chunk.substr(chunk.size() - 2), "\x1b\\");
    const std::size_t semicolon = chunk.find(';');
    const std::string keys = chunk.substr(3, semicolon - 3);
    const std::string data = chunk.substr(semicolon + 1, chunk.size() - semicolon - 3);
    EXPECT_LE(data.size(), 4096u);
    EXPECT_EQ(data.size() % 4, 0u);
    const bool last = k + 1 == chunks.size();
    if (k == 0) {
      EXPECT_EQ(keys, "a=T,f=100,i=620,C=1,z=-1,q=2,m=1");
    } else {
      EXPECT_EQ(keys, last ? "q=2,m=0" : "q=2,m=1");
    }
    payload += data;
  }
  Write("picture.png", DecodeBase64(payload));
  ExpectImage(Rgb("picture.png"), grid, 0);
}

}  // namespace
}  // namespace plinar
