// The keyboard of the page: the bytes xterm.js sends for the keys typed,
// decoded by the same key decoder as a terminal's.
#pragma once
#include <functional>
#include <optional>
#include <utility>

#include "console/keyboard.h"
#include "terminal/byte_source.h"
#include "terminal/key_decoder.h"

namespace plinar {

// The typed bytes. The suspend key (Ctrl+Z) stops nothing in a page, which
// has no job control: it is refused with the bell, as the PC refused it.
class PageBytes : public ByteSource {
 public:
  static constexpr int kSuspendKey = 0x1A;
  // refused rings the bell for a refused key.
  explicit PageBytes(std::function<void()> refused) : refused_(std::move(refused)) {}

  int Next(int timeout_ms) override;
  void Discard() override;

 private:
  std::function<void()> refused_;
};

// Keys decoded from a byte source of UTF-8 text (as xterm.js sends it, as a
// redirected input is).
class PageKeyboard : public Keyboard {
 public:
  // pause(ms) lets the page run meanwhile.
  PageKeyboard(ByteSource& source, std::function<void(int)> pause)
      : source_(source), pause_(std::move(pause)), decoder_(std::in_place, source, TextEncoding::Utf8) {}

  Key NextKey() override { return decoder_->Next(); }
  // A tenth of a second for the keys being let go, then everything typed so
  // far is dropped, also what the decoder had read ahead.
  void DiscardTypeAhead() override;

 private:
  ByteSource& source_;
  std::function<void(int)> pause_;
  std::optional<KeyDecoder> decoder_;
};

}  // namespace plinar
