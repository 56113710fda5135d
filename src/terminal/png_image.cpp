#include "terminal/png_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace plinar {
namespace {

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// table[k][n]: the remainder of byte n followed by k zero bytes, so that the
// sum takes eight bytes a step instead of one.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // The CRC runs low bit first, so the polynomial is in its bit-reversed form and the shifts go
    // right.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  // Table k is table k - 1 with one more zero byte run through the sum, so the tables must be
  // filled in this order.
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (std::size_t n = 0; n < 256; ++n)
      tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

std::uint32_t LittleEndianAt(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint32_t Crc32(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t left = text.size();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (; left >= 8; bytes += 8, left -= 8) {
    // The running sum is folded into the first four bytes only. The first byte has seven more
    // behind it in the step, hence table 7; the last has none, hence table 0.
    const std::uint32_t low = crc ^ LittleEndianAt(bytes);
    const std::uint32_t high = LittleEndianAt(bytes + 4);
    crc = kCrcTables[7][low & 0xFF] ^ kCrcTables[6][(low >> 8) & 0xFF] ^ kCrcTables[5][(low >> 16) & 0xFF] ^
          kCrcTables[4][low >> 24] ^ kCrcTables[3][high & 0xFF] ^ kCrcTables[2][(high >> 8) & 0xFF] ^
          kCrcTables[1][(high >> 16) & 0xFF] ^ kCrcTables[0][high >> 24];
  }
  for (; left > 0; ++bytes, --left) crc = kCrcTables[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// The sums are reduced only every 5552 bytes: the most bytes after which the
// second sum still fits in 32 bits.
std::uint32_t Adler32(std::string_view bytes) {
  constexpr std::uint32_t kModulus = 65521;
  constexpr std::size_t kRun = 5552;
  std::uint32_t a = 1, b = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kRun) {
    for (const char byte : bytes.substr(at, kRun)) {
      a += static_cast<std::uint8_t>(byte);
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  // For the single byte 'a' (97) both sums are 98, giving 0x00620062.
  return (b << 16) | a;
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, since the CRC leaves the length out.
  const std::size_t start = out.size();
  out += type;
  out += data;
  AppendBigEndian(out, Crc32(std::string_view(out).substr(start)));
}

// A zlib stream of stored deflate blocks.
std::string Stored(std::string_view raw) {
  constexpr std::size_t kLargestBlock = 65535;
  // The two bytes read as one number, 0x7801 = 30721, must be a multiple of 31, here 31 x 991.
  std::string out = "\x78\x01";
  out.reserve(out.size() + raw.size() + 5 * (raw.size() / kLargestBlock + 1) + 4);
  std::size_t at = 0;
  // The body runs once even for empty input, because a deflate stream needs a block marked as
  // last.
  do {
    const std::size_t size = std::min(kLargestBlock, raw.size() - at);
    const bool last = at + size == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    // The size goes low byte first, then its complement: 10 is written 0A 00 F5 FF. Two bytes are
    // why a block stops at 65535.
    out += static_cast<char>(size & 0xFF);
    out += static_cast<char>(size >> 8);
    out += static_cast<char>(~size & 0xFF);
    out += static_cast<char>((~size >> 8) & 0xFF);
    out += raw.substr(at, size);
    at += size;
  } while (at < raw.size());
  AppendBigEndian(out, Adler32(raw));
  return out;
}

// A row's pixels eight a byte, the leftmost high. Eight unlit pixels, most
// of a graph, are the zero byte the row already holds, told by one look at
// the eight: make bench's kitty image takes about 0.25 ms with it and
// 0.35 ms when each pixel is looked at.
void PackRow(const std::uint8_t* lit, int width, char* row) {
  for (int x = 0; x < width; x += 8) {
    const int count = std::min(8, width - x);
    // Only a full group may be read as eight bytes; a shorter one would read past the row's end.
    // The copy avoids any need for alignment, and byte order doesn't matter to a test for zero.
    if (count == 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, lit + x, sizeof eight);
      if (eight == 0) continue;
    }
    unsigned byte = 0;
    for (int k = 0; k < count; ++k)
      if (lit[x + k] != 0) byte |= 0x80u >> k;
    row[x / 8] = static_cast<char>(byte);
  }
}

}  // namespace

std::string PngImage(const PixelGrid& grid) {
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(grid.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(grid.height));
  // The explicit length keeps the zero bytes, which would otherwise end the string at the first.
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter choice, no interlace

  // Each row: filter type 0, then its pixels.
  const std::size_t row_bytes = (static_cast<std::size_t>(grid.width) + 7) / 8;
  // The zero fill supplies the filter bytes and the unlit groups that PackRow skips. A width of 10
  // takes 2 bytes a row, 3 with the filter byte.
  std::string raw((row_bytes + 1) * static_cast<std::size_t>(grid.height), '\0');
  for (int y = 0; y < grid.height; ++y)
    PackRow(grid.lit.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.width), grid.width,
            raw.data() + static_cast<std::size_t>(y) * (row_bytes + 1) + 1);

  const std::string image_data = Stored(raw);
  std::string png = "\x89PNG\r\n\x1a\n";
  // Each of the three chunks adds 12 bytes to its data: length, type and CRC, four each.
  png.reserve(png.size() + 3 * 12 + header.size() + image_data.size());
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", image_data);
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace plinar
