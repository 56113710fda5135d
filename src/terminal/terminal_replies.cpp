/*
 * Takes a terminal's answers apart one byte at a time and picks a way to show pictures from them.
 * Feed moves between states and gathers a sequence's content in body_, with its introducer in
 * kind_. At the sequence's end Finish reads both and adds what it learns to replies_, which
 * ChoosePictureWay later weighs.
 */
#include "terminal/terminal_replies.h"

#include <charconv>
#include <vector>

namespace plinar {
namespace {

// A reply is never long; a longer string is read to its end but not kept.
constexpr std::size_t kLongestReply = 256;

// An empty, unreadable or overflowing field counts as 0 and keeps its place: "6;;10" gives 6, 0,
// 10, and an empty text gives a single 0.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values;
  while (true) {
    const std::size_t end = text.find(';');
    int value = 0;
    const std::string_view field = text.substr(0, end);
    std::from_chars(field.data(), field.data() + field.size(), value);
    values.push_back(value);
    if (end == std::string_view::npos) return values;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::string_view TerminalQueries() { return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[14t\x1b[16t\x1b[c"; }

bool ReplyScanner::Feed(unsigned char byte) {
  switch (state_) {
    case State::Ground:
      if (byte != 0x1B) return true;
      state_ = State::Escape;
      return false;
    case State::Escape:
      body_.clear();
      kind_ = static_cast<char>(byte);
      if (byte == '[') {
        state_ = State::Control;
      } else if (byte == '_' || byte == 'P' || byte == ']' || byte == '^' || byte == 'X') {
        state_ = State::String;
      } else {
        // A second escape starts afresh; any other byte ends a two-byte sequence, and both bytes
        // are swallowed.
        state_ = byte == 0x1B ? State::Escape : State::Ground;
      }
      return false;
    case State::Control:
      if (byte >= 0x40 && byte <= 0x7E) {
        // The final byte is kept even when body_ is full, since Finish tells the kind of answer by
        // it.
        body_ += static_cast<char>(byte);
        Finish();
        state_ = State::Ground;
      } else if (byte == 0x1B) {
        state_ = State::Escape;
      } else if (body_.size() < kLongestReply) {
        body_ += static_cast<char>(byte);
      }
      return false;
    case State::String:
      if (byte == 0x1B) {
        state_ = State::StringEscape;
      } else if (byte == 0x07 && kind_ == ']') {
        // A bell ends only a ']' string, and Finish is passed over because it reads nothing from
        // that kind.
        state_ = State::Ground;
      } else if (body_.size() < kLongestReply) {
        body_ += static_cast<char>(byte);
      }
      return false;
    case State::StringEscape:
      if (byte == '\\') {
        Finish();
        state_ = State::Ground;
      } else {
        // A string broken off by another escape sequence.
        state_ = State::Escape;
        // This goes one level deep at most, as the Escape state never calls Feed.
        return Feed(byte);
      }
      return false;
  }
  return false;
}

void ReplyScanner::Finish() {
  const std::string_view body = body_;
  // Without a semicolon, find gives npos and npos + 1 wraps to 0, so the whole body is compared
  // with "OK" and fails because it starts with G.
  if (kind_ == '_') {
    // "Gi=31;OK", or "Gi=31;" and an error code.
    if (body.substr(0, 1) == "G" && body.substr(body.find(';') + 1) == "OK") replies_.kitty = true;
    return;
  }
  if (kind_ != '[' || body.empty()) return;
  const char final_byte = body.back();
  const std::string_view parameters = body.substr(0, body.size() - 1);
  if (final_byte == 'c' && parameters.substr(0, 1) == "?") {
    for (const int value : Parameters(parameters.substr(1)))
      if (value == 4) replies_.sixel = true;
    replies_.attributes = true;
  } else if (final_byte == 't') {
    const std::vector<int> values = Parameters(parameters);
    // Height comes before width: "6;20;10t" means cells 20 pixels high and 10 wide.
    if (values.size() == 3 && values[0] == 6) {
      replies_.cell_height = values[1];
      replies_.cell_width = values[2];
    } else if (values.size() == 3 && values[0] == 4) {
      replies_.area_height = values[1];
      replies_.area_width = values[2];
    }
  }
}

PictureWay ChoosePictureWay(const TerminalReplies& replies, std::optional<PictureWay> forced, bool utf8) {
  if (forced) return *forced;
  if (replies.kitty) return PictureWay::Kitty;
  if (replies.sixel) return PictureWay::Sixel;
  return utf8 ? PictureWay::Braille : PictureWay::Ascii;
}

}  // namespace plinar
