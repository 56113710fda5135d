/*
 * Decodes one letter at a time: Begin sets how many bytes are missing and the range of the second,
 * then Add shifts in six bits per byte.
 */
#include "codepage/utf8.h"

namespace plinar {

bool Utf8Reader::Begin(unsigned char lead) {
  low_ = 0x80;
  high_ = 0xBF;
  if (lead < 0x80) {
    letter_ = lead;
    missing_ = 0;
    return true;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    missing_ = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    missing_ = 2;
    if (lead == 0xE0) low_ = 0xA0;   // below: overlong
    if (lead == 0xED) high_ = 0x9F;  // above: surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    missing_ = 3;
    if (lead == 0xF0) low_ = 0x90;   // below: overlong
    if (lead == 0xF4) high_ = 0x8F;  // above: beyond U+10FFFF
  } else {
    missing_ = 0;
    return false;
  }
  // Keeps the lead's payload bits: for E2, two bytes are missing, the mask is 0x0F and 2 remains.
  letter_ = static_cast<char32_t>(lead) & (0x3Fu >> missing_);
  return true;
}

bool Utf8Reader::Add(unsigned char byte) {
  if (missing_ == 0 || byte < low_ || byte > high_) return false;
  letter_ = (letter_ << 6) | (static_cast<char32_t>(byte) & 0x3Fu);
  --missing_;
  low_ = 0x80;
  high_ = 0xBF;
  return true;
}

}  // namespace plinar
