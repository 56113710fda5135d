// An output channel: the screen, the printer or a data file. The item rules
// are the same for all three; they differ in width and in how a line ends.
#pragma once

#include <string_view>

#include "console/screen.h"

namespace plinar {

class Channel {
 public:
  // The width is the channel's for good: asked for before nearly every item.
  explicit Channel(int width) : width_(width) {}
  virtual ~Channel() = default;
  int Width() const { return width_; }  // 0: lines have no limit (data file)
  virtual int Column() const = 0;       // printable characters since the line began
  virtual void Put(unsigned char byte) = 0;
  // Bytes one after the other, as Put would take them.
  virtual void PutText(std::string_view bytes) {
    for (const char b : bytes) Put(static_cast<unsigned char>(b));
  }
  virtual void EndLine() = 0;

 private:
  int width_;
};

class ScreenChannel : public Channel {
 public:
  explicit ScreenChannel(Screen& screen) : Channel(Screen::kColumns), screen_(screen) {}
  int Column() const override { return screen_.Column() - 1; }
  void Put(unsigned char byte) override { screen_.Put(byte); }
  void PutText(std::string_view bytes) override { screen_.PutText(bytes); }
  void EndLine() override { screen_.NewRow(); }

 private:
  Screen& screen_;
};

// Where the bytes of a printer or file channel go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(unsigned char byte) = 0;
};

// Printer (width 80, CR LF sent at once after the 80th printable character)
// and data file (width 0, never wrapped). Lines end with CR LF.
class LineChannel : public Channel {
 public:
  LineChannel(ByteSink& sink, int width) : Channel(width), sink_(sink) {}
  int Column() const override { return column_; }
  void Put(unsigned char byte) override;
  void EndLine() override;

 private:
  ByteSink& sink_;
  int column_ = 0;
};

}  // namespace plinar
