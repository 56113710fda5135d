/*
 * Plays the program on scripted keys and keeps what it showed, for tests to read afterwards. The
 * run is built on a keyboard, a display and devices held beside it in one hidden structure. While
 * it plays, the display copies the screens it is given into a list and passes them on to a stream
 * display, whose output gathers as the transcript. Questions about the present screen go to the
 * run's console model; questions about a wait index the recorded list, which stays empty until
 * Play and when recording is off.
 */
#include "scripted_run.h"

#include <gtest/gtest.h>

#include "console/display.h"
#include "terminal/key_decoder.h"
#include "terminal/stream_display.h"
#include "memory_devices.h"
#include "string_byte_source.h"

namespace plinar::testing {
namespace {

// The bytes of a burst arrive all at once, as from a pipe, and are all in the
// keyboard buffer from the start.
class ScriptKeyboard : public Keyboard {
 public:
  // The decoder is built on bytes_, so bytes_ must stay declared before it: members are
  // initialized in the order of declaration.
  explicit ScriptKeyboard(std::vector<std::string> bursts)
      : bytes_(std::move(bursts)), decoder_(bytes_, TextEncoding::Utf8) {}
  Key NextKey() override { return decoder_.Next(); }
  void DiscardTypeAhead() override { bytes_.Discard(); }
  bool BreakTyped() override { return decoder_.BreakTyped(); }

 private:
  StringByteSource bytes_;
  KeyDecoder decoder_;
};

// Keeps the screen at every wait and the text a redirected output would get.
class RecordingDisplay : public Display {
 public:
  explicit RecordingDisplay(bool record) : record_(record) {}
  void Show(const Screen& screen) override {
    // The index in shots is the wait number the queries use. Without recording, Waits gives 0 and
    // the searches give -1.
    if (record_) shots.push_back(screen);
    stream_.Show(screen);
  }
  void Bell() override { stream_.Bell(); }
  void ShowPicture(const Bitmap& picture) override {
    pictures.push_back(picture);
    picture_up = true;
    stream_.ShowPicture(picture);
  }
  void LeavePicture() override {
    picture_up = false;
    stream_.LeavePicture();
  }
  ScreenEvents* ChangeLog() override { return stream_.ChangeLog(); }
  std::vector<Screen> shots;
  std::vector<Bitmap> pictures;
  bool picture_up = false;
  std::string transcript;

 private:
  bool record_;
  // The lambda holds this, so the display must stay where it was built; transcript is declared
  // earlier and so exists before the stream can write to it.
  StreamDisplay stream_{[this](std::string_view text) { transcript += text; }};
};

}  // namespace

// The run is handed the other three members, so it is declared last: built after them and
// destroyed before them.
struct ScriptedRun::Parts {
  Parts(std::vector<std::string> keys, bool record, bool interactive)
      : keyboard(std::move(keys)), display(record), run(keyboard, display, devices, interactive) {}
  ScriptKeyboard keyboard;
  RecordingDisplay display;
  MemoryDevices devices;
  Run run;
};

ScriptedRun::ScriptedRun(std::string keys, bool record_waits, bool interactive)
    : ScriptedRun(std::vector<std::string>{std::move(keys)}, record_waits, interactive) {}

ScriptedRun::ScriptedRun(std::vector<std::string> bursts, bool record_waits, bool interactive)
    : parts_(std::make_unique<Parts>(std::move(bursts), record_waits, interactive)) {}

// Defined here because the unique_ptr can delete Parts only where that type is complete.
ScriptedRun::~ScriptedRun() = default;

ScriptedRun& ScriptedRun::Play() {
  RunProgram(parts_->run);
  return *this;
}

std::string ScriptedRun::Row(int r) const { return parts_->run.console.screen.RowText(r); }

namespace {

// Blank rows keep their separators: rows 3 to 5, all blank, give two newlines. A first beyond last
// gives an empty string.
std::string JoinedRows(const Screen& screen, int first, int last) {
  std::string rows;
  for (int r = first; r <= last; ++r) {
    if (r > first) rows += '\n';
    rows += screen.RowText(r);
  }
  return rows;
}

}  // namespace

std::string ScriptedRun::Rows(int first, int last) const { return JoinedRows(parts_->run.console.screen, first, last); }

std::string ScriptedRun::RowsAtWait(std::size_t k, int first, int last) const {
  // at throws std::out_of_range for a wait that was not recorded.
  return JoinedRows(parts_->display.shots.at(k), first, last);
}

std::string ScriptedRun::RowAtWait(std::size_t k, int r) const { return parts_->display.shots.at(k).RowText(r); }

std::size_t ScriptedRun::Waits() const { return parts_->display.shots.size(); }

namespace {

bool Shows(const Screen& screen, const std::string& text) {
  for (int r = 1; r <= Screen::kRows; ++r)
    if (screen.RowText(r).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

long ScriptedRun::FirstWaitShowing(const std::string& text) const {
  const auto& shots = parts_->display.shots;
  for (std::size_t k = 0; k < shots.size(); ++k)
    if (Shows(shots[k], text)) return static_cast<long>(k);
  return -1;
}

long ScriptedRun::LastWaitShowing(const std::string& text) const {
  const auto& shots = parts_->display.shots;
  // The test comes before the decrement, so the unsigned k visits 2, 1, 0 for three shots and
  // nothing for none.
  for (std::size_t k = shots.size(); k-- > 0;)
    if (Shows(shots[k], text)) return static_cast<long>(k);
  return -1;
}

WaitScreen ScriptedRun::FirstScreenShowing(const std::string& text) const {
  const long k = FirstWaitShowing(text);
  // This failure does not stop the test; the returned screen carries -1 and reads empty. It points
  // into this run's shots, so the run must outlive it.
  if (k < 0) ADD_FAILURE() << "no wait showed \"" << text << "\"";
  return WaitScreen(parts_->display.shots, k);
}

WaitScreen ScriptedRun::LastScreenShowing(const std::string& text) const {
  const long k = LastWaitShowing(text);
  if (k < 0) ADD_FAILURE() << "no wait showed \"" << text << "\"";
  return WaitScreen(parts_->display.shots, k);
}

std::string WaitScreen::Row(int r) const { return k_ < 0 ? "" : (*shots_)[static_cast<std::size_t>(k_)].RowText(r); }

std::string WaitScreen::Rows(int first, int last) const {
  return k_ < 0 ? "" : JoinedRows((*shots_)[static_cast<std::size_t>(k_)], first, last);
}

WaitScreen WaitScreen::Next() const {
  // A screen of no wait stays one, without reporting a second failure.
  if (k_ < 0) return *this;
  if (static_cast<std::size_t>(k_) + 1 >= shots_->size()) {
    ADD_FAILURE() << "no wait after wait " << k_;
    return WaitScreen(*shots_, -1);
  }
  return WaitScreen(*shots_, k_ + 1);
}

std::size_t ScriptedRun::Pictures() const { return parts_->display.pictures.size(); }

const Bitmap& ScriptedRun::Picture(std::size_t k) const { return parts_->display.pictures.at(k); }

bool ScriptedRun::PictureShown() const { return parts_->display.picture_up; }

std::string ScriptedRun::Transcript() const { return parts_->display.transcript; }

Run& ScriptedRun::run() { return parts_->run; }

MemoryDevices& ScriptedRun::devices() { return parts_->devices; }

}  // namespace plinar::testing
