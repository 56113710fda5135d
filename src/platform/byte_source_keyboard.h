// The keyboard of the run: the keys decoded from a byte source.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "terminal/key_decoder.h"
#include "console/keyboard.h"

namespace plinar {

class ByteSourceKeyboard : public Keyboard {
 public:
  ByteSourceKeyboard(ByteSource& source, TextEncoding encoding);

  Key NextKey() override { return decoder_->Next(); }
  // A tenth of a second for the keys being let go, then everything typed so
  // far is dropped, also what the decoder had read ahead.
  void DiscardTypeAhead() override;
  bool BreakTyped() override { return decoder_->BreakTyped(); }
  std::string_view TakeArrivedText(std::size_t most) override { return decoder_->TakeArrivedText(most); }

 private:
  ByteSource& source_;
  TextEncoding encoding_;
  std::optional<KeyDecoder> decoder_;
};

}  // namespace plinar
