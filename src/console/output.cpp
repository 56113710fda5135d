#include "console/output.h"

#include <algorithm>
#include <array>
#include <string>

#include "codepage/cp437.h"

namespace plinar {

constexpr int kZoneWidth = 14;

namespace {

void PutBlanks(Channel& channel, int count) {
  static constexpr std::string_view kBlanks = "                                                                                ";
  for (; count > 0; count -= static_cast<int>(kBlanks.size()))
    channel.PutText(kBlanks.substr(0, static_cast<std::size_t>(std::min<int>(count, kBlanks.size()))));
}

void WriteFitted(Channel& channel, std::string_view bytes, Separator separator) {
  const int width = channel.Width();
  const int length = static_cast<int>(bytes.size());
  if (width > 0 && channel.Column() != 0 && length > width - channel.Column()) channel.EndLine();
  WriteBytes(channel, bytes);
  switch (separator) {
    case Separator::None:
      break;
    case Separator::Zone: {
      const int c = channel.Column();
      const int pad = kZoneWidth - c % kZoneWidth;
      if (width > 0 && c + pad + kZoneWidth > width) {
        channel.EndLine();
      } else {
        PutBlanks(channel, pad);
      }
      break;
    }
    case Separator::End:
      channel.EndLine();
      break;
  }
}

}  // namespace

void WriteItem(Channel& channel, std::string_view text, Separator separator) {
  // ASCII is the same in both: nothing to convert.
  if (IsAscii(text)) return WriteFitted(channel, text, separator);
  // The code page's text is never longer; nearly every text fits in a
  // row's room here.
  std::array<char, 2 * Screen::kColumns> room;
  std::string longer;
  char* out = room.data();
  if (text.size() > room.size()) {
    longer.resize(text.size());
    out = longer.data();
  }
  WriteFitted(channel, std::string_view(out, ToCodePage437(text, out)), separator);
}

void WriteItem(Channel& channel, Number number, Separator separator) {
  WriteFitted(channel, NumberText(number.value, number.kind) + ' ', separator);
}

void TabTo(Channel& channel, int column) {
  if (column < 1) column = 1;
  const int width = channel.Width();
  const int target = width > 0 ? (column - 1) % width : column - 1;
  int blanks = target - channel.Column();
  if (blanks < 0) {
    channel.EndLine();
    blanks = target;
  }
  PutBlanks(channel, blanks);
}

}  // namespace plinar
