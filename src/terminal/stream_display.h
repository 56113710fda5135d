// The screen as a plain UTF-8 text stream, for output that is not a terminal:
// the characters as they are written, a line feed for each new row, a form
// feed for each clearing.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/display.h"

namespace plinar {

class StreamDisplay : public Display {
 public:
  using Writer = std::function<void(std::string_view)>;
  // The text gathers until Show hands it to write.
  explicit StreamDisplay(Writer write) : write_(std::move(write)) {}

  void OnChar(unsigned char byte) override;
  void OnText(std::string_view bytes) override;
  void OnNewRow() override { text_ += '\n'; }
  void OnClear() override { text_ += '\f'; }
  void Show(const Screen&) override;
  void ShowPicture(const Bitmap& picture) override;

 private:
  Writer write_;
  std::string text_;
};

}  // namespace plinar
