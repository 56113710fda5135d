/*
 * Turns items into channel output. Strings are converted to code page 437 first and numbers become
 * text plus a blank; both then take one path that checks the fit, writes, and applies the
 * separator. Positions come from the channel's own column, so no state is kept here.
 */
#include "console/output.h"

#include <algorithm>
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
  // The length includes a number's trailing blank: at column 75 of 80, six bytes go to a new line.
  // At column 0 an overlong item is written without an empty line before it.
  if (width > 0 && channel.Column() != 0 && length > width - channel.Column()) channel.EndLine();
  WriteBytes(channel, bytes);
  switch (separator) {
    case Separator::None:
      break;
    case Separator::Zone: {
      const int c = channel.Column();
      const int pad = kZoneWidth - c % kZoneWidth;
      // The next zone must fit whole: at width 80, column 50 pads to 56, but column 60 would pad
      // to 70, and 70 + 14 > 80.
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
  // ASCII is the same in both: nothing to convert, and no text made.
  // Converting every text makes make bench's whole session 2 % slower.
  if (IsAscii(text)) return WriteFitted(channel, text, separator);
  WriteFitted(channel, ToCodePage437(text), separator);
}

void WriteItem(Channel& channel, Number number, Separator separator) {
  WriteFitted(channel, NumberText(number.value, number.kind) + ' ', separator);
}

void TabTo(Channel& channel, int column) {
  if (column < 1) column = 1;
  const int width = channel.Width();
  // From 1-based to the channel's 0-based column, wrapped at the width: 85 on 80 gives 4.
  const int target = width > 0 ? (column - 1) % width : column - 1;
  int blanks = target - channel.Column();
  if (blanks < 0) {
    channel.EndLine();
    blanks = target;
  }
  PutBlanks(channel, blanks);
}

}  // namespace plinar
