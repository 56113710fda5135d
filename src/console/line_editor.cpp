#include "console/line_editor.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/fatal_error.h"

namespace plinar {
namespace {

constexpr std::size_t kMaxLength = 255;
constexpr std::size_t kTabStop = 8;

class LineEditor {
 public:
  // The line is typed into text, which the caller returns as it stands.
  LineEditor(Console& console, std::string& text)
      : console_(console),
        screen_(console.screen),
        text_(text),
        start_row_(screen_.Row()),
        start_column_(screen_.Column()),
        end_row_(start_row_),
        end_column_(start_column_) {
    screen_.BeginTyping();
  }

  void Run() {
    for (;;) {
      // After the keys that had arrived, the next one is another key or has
      // yet to come.
      TypeArrivedText();
      Key key;
      try {
        key = NextKey(console_);
      } catch (const BreakSignal&) {
        // The line stays on the screen as it was typed.
        Finish();
        throw;
      }
      if (key == keys::Char(keys::kEnter)) break;
      Handle(key);
      Render();
      screen_.Typed(text_, false);
    }
    Finish();
  }

 private:
  void Handle(Key key) {
    if (!key.Extended()) {
      switch (key.code) {
        case keys::kBackspace:
          if (pos_ > 0) Erase(--pos_, 1);
          return;
        case keys::kEscape:
          Erase(0, text_.size());
          pos_ = 0;
          return;
        case keys::kTab:
          for (std::size_t n = kTabStop - pos_ % kTabStop; n > 0; --n)
            if (!Type(' ')) return;
          return;
        default:
          if (key.code >= 32) {
            Type(key.code);
          } else {
            Beep(console_);
          }
          return;
      }
    }
    switch (key.scan) {
      case keys::kLeft:
        if (pos_ > 0) --pos_;
        break;
      case keys::kRight:
        if (pos_ < text_.size()) ++pos_;
        break;
      case keys::kCtrlLeft:
        while (pos_ > 0 && text_[pos_ - 1] == ' ') --pos_;
        while (pos_ > 0 && text_[pos_ - 1] != ' ') --pos_;
        break;
      case keys::kCtrlRight:
        while (pos_ < text_.size() && text_[pos_] != ' ') ++pos_;
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        break;
      case keys::kHome:
        pos_ = 0;
        break;
      case keys::kEndKey:
        pos_ = text_.size();
        break;
      case keys::kCtrlEnd:
        Erase(pos_, text_.size() - pos_);
        break;
      case keys::kInsert:
        insert_ = !insert_;
        break;
      case keys::kDelete:
        if (pos_ < text_.size()) Erase(pos_, 1);
        break;
      default:
        Beep(console_);
        break;
    }
  }

  // Printable keys that have already arrived, typed at the end of the line,
  // go in together, as far as the line has room: the text, the screen and
  // the echo end as key by key. Between such keys the program waits for
  // nothing, so there is nothing to show.
  void TypeArrivedText() {
    if (pos_ != text_.size() || text_.size() == kMaxLength) return;
    const std::string_view typed = console_.keyboard.TakeArrivedText(kMaxLength - text_.size());
    if (typed.empty()) return;
    // The cursor stands after the text, where the next character goes.
    const long scrolls = screen_.Scrolls();
    text_ += typed;
    screen_.PutText(typed);
    start_row_ -= static_cast<int>(screen_.Scrolls() - scrolls);
    end_row_ = screen_.Row();
    end_column_ = screen_.Column();
    pos_ = shown_ = text_.size();
    screen_.Typed(text_, false);
  }

  // A character at the edit position; false (and a beep) when the line is full.
  bool Type(unsigned char c) {
    const bool grows = insert_ || pos_ == text_.size();
    if (grows && text_.size() == kMaxLength) {
      Beep(console_);
      return false;
    }
    if (pos_ == text_.size()) {
      text_ += static_cast<char>(c);
    } else if (grows) {
      text_.insert(pos_, 1, static_cast<char>(c));
    } else {
      text_[pos_] = static_cast<char>(c);
    }
    Changed(pos_++);
    return true;
  }

  void Erase(std::size_t from, std::size_t count) {
    text_.erase(from, count);
    Changed(from);
  }

  // The text may differ from what is on the screen from this index on.
  void Changed(std::size_t from) { unchanged_ = std::min(unchanged_, from); }

  // Draws the text from the first character that changed (a key appended at
  // the end draws that key alone, a refused key nothing), blanks what a longer
  // text left behind and puts the cursor on the edit position. The cells
  // before that character already hold the text, so the screen ends as a
  // drawing of the whole text from its start would leave it. The text area
  // may scroll when the text wraps on the last row; the start row follows it.
  void Render() {
    const long scrolls = screen_.Scrolls();
    const std::size_t from = std::min({unchanged_, shown_, text_.size()});
    unchanged_ = kMaxLength;
    MoveToIndex(from);
    // A key at the end (nearly every key typed) is one character.
    if (from + 1 == text_.size()) {
      screen_.Put(static_cast<unsigned char>(text_[from]));
    } else if (from < text_.size()) {
      screen_.PutText(std::string_view(text_).substr(from));
    }
    start_row_ -= static_cast<int>(screen_.Scrolls() - scrolls);
    end_row_ = screen_.Row();
    end_column_ = screen_.Column();
    if (shown_ > text_.size()) screen_.PutText(std::string(shown_ - text_.size(), ' '));
    shown_ = text_.size();
    if (pos_ == text_.size()) {
      screen_.MoveTo(end_row_, end_column_);
    } else {
      const int offset = start_column_ - 1 + static_cast<int>(pos_);
      screen_.MoveTo(start_row_ + offset / Screen::kColumns, offset % Screen::kColumns + 1);
    }
  }

  // Where the character at index k of the text goes: past the last column of
  // the row before when it begins a row, as the text's own wrap would leave
  // the cursor (on the last text row, the next character then scrolls).
  void MoveToIndex(std::size_t k) {
    if (k == 0) return screen_.MoveTo(start_row_, start_column_);
    const int offset = start_column_ - 2 + static_cast<int>(k);
    screen_.MoveTo(start_row_ + offset / Screen::kColumns, offset % Screen::kColumns + 2);
  }

  // The next output starts after the last row of the typed text, wherever the
  // edit position stood.
  void Finish() {
    screen_.MoveTo(end_row_, end_column_);
    screen_.Typed(text_, true);
  }

  Console& console_;
  Screen& screen_;
  std::string& text_;
  std::size_t pos_ = 0;
  std::size_t shown_ = 0;
  // The first index of the text that may differ from the screen.
  std::size_t unchanged_ = kMaxLength;
  bool insert_ = false;
  int start_row_;
  int start_column_;
  int end_row_;
  int end_column_;
};

}  // namespace

std::string EditLine(Console& console) {
  std::string text;
  LineEditor(console, text).Run();
  return text;
}

}  // namespace plinar
