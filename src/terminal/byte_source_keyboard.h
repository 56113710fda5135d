// The keyboard of the run: the keys decoded from a byte source, the same on
// every host.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "console/keyboard.h"
#include "terminal/key_decoder.h"

namespace plinar {

class ByteSourceKeyboard : public Keyboard {
 public:
  // pause(ms) waits as the host waits (a page lets the browser run
  // meanwhile); none: no pause.
  ByteSourceKeyboard(ByteSource& source, TextEncoding encoding, std::function<void(int)> pause);

  Key NextKey() override { return decoder_->Next(); }
  // A tenth of a second for the keys being let go, then everything typed so
  // far is dropped, also what the decoder had read ahead.
  void DiscardTypeAhead() override;
  bool BreakTyped() override { return decoder_->BreakTyped(); }
  std::string_view TakeArrivedText(std::size_t most) override { return decoder_->TakeArrivedText(most); }

 private:
  ByteSource& source_;
  TextEncoding encoding_;
  std::function<void(int)> pause_;
  std::optional<KeyDecoder> decoder_;
};

}  // namespace plinar
