/*
 * Wraps the grid's PNG in base64 and cuts the text into escape sequences; the first also carries
 * the image's keys, and the last is marked m=0 to end the transfer. KittyDelete names the same
 * image number, 620, so the two strings must change together.
 */
#include "terminal/kitty_image.h"

#include <algorithm>
#include <string_view>

#include "terminal/png_image.h"

namespace plinar {
namespace {

constexpr std::string_view kImageKeys = "a=T,f=100,i=620,C=1,z=-1,";
constexpr std::size_t kChunk = 4096;  // the protocol's largest payload, a multiple of 4

// Every three bytes four digits; a last group of one or two bytes is padded
// with '=' to four.
std::string Base64(std::string_view bytes) {
  static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // The full length is laid down as '=' first, so the padding is what the loop leaves unwritten:
  // for the single byte 0x4D, n is 1, two digits are written and the result is "TQ==".
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* digit = out.data();
  for (std::size_t i = 0; i < bytes.size(); i += 3, digit += 4) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k <= n; ++k) digit[k] = kDigits[(group >> (18 - 6 * k)) & 0x3F];
  }
  return out;
}

}  // namespace

std::vector<std::string> KittyImage(const PixelGrid& grid) {
  const std::string payload = Base64(PngImage(grid));
  std::vector<std::string> chunks;
  for (std::size_t at = 0; at < payload.size(); at += kChunk) {
    // Strictly less: a payload of exactly 4096 characters is one chunk with m=0.
    const bool more = at + kChunk < payload.size();
    std::string chunk = "\x1b_G";
    if (at == 0) chunk += kImageKeys;
    chunk += more ? "q=2,m=1;" : "q=2,m=0;";
    chunk += std::string_view(payload).substr(at, kChunk);
    chunk += "\x1b\\";
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

std::string KittyDelete() { return "\x1b_Ga=d,d=I,i=620,q=2\x1b\\"; }

}  // namespace plinar
