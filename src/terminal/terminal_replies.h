// The questions asked of a terminal at start-up and the reading of its
// answers, byte by byte, so that every byte of them is consumed.
#pragma once
#include <string>
#include <string_view>

#include "terminal/picture_way.h"

namespace plinar {

// The kitty graphics query, the window's text area and cell size in pixels,
// and last the primary device attributes, which every terminal answers.
std::string_view TerminalQueries();

struct TerminalReplies {
  bool kitty = false;       // the graphics query was answered OK
  bool sixel = false;       // the device attributes name Sixel graphics (4)
  bool attributes = false;  // the device attributes came: no other answer follows
  int cell_width = 0;       // pixels of a character cell; 0 when not told
  int cell_height = 0;
  int area_width = 0;       // pixels of the window's text area; 0 when not told
  int area_height = 0;
};

// Reads answers: escape sequences are taken apart; every other byte is a key
// typed ahead, which Feed tells.
class ReplyScanner {
 public:
  // True for a byte that is no part of an answer.
  bool Feed(unsigned char byte);
  const TerminalReplies& Replies() const { return replies_; }

 private:
  enum class State { Ground, Escape, Control, String, StringEscape };
  void Finish();

  TerminalReplies replies_;
  State state_ = State::Ground;
  char kind_ = 0;      // '[' for a control sequence, '_' for an application string, 'P' ']' '^' for others
  std::string body_;   // what stands between the introducer and the end
};

// The way to show the picture: the forced one if any, else kitty, Sixel,
// braille (in a UTF-8 locale) or ASCII, the first the terminal can show.
PictureWay ChoosePictureWay(const TerminalReplies& replies, std::optional<PictureWay> forced, bool utf8);

}  // namespace plinar
