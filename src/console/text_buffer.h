// A text that grows at its end, in a room of its own that only a text beyond
// it makes larger: the redirected screen's stream and the output held for it
// append short pieces to one nearly all the time.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

namespace plinar {

class TextBuffer {
 public:
  explicit TextBuffer(std::size_t room) : bytes_(new char[room]), room_(room) {}

  void Append(std::string_view bytes);
  void Append(char byte) {
    if (size_ == room_) Grow(1);
    bytes_[size_++] = byte;
  }
  std::string_view Text() const { return {bytes_.get(), size_}; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Clear() { size_ = 0; }

 private:
  void Grow(std::size_t more);

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t room_;
};

}  // namespace plinar
