// A whole run of the program driven by a scripted keyboard: the keys come from
// a string (decoded as a pipe's bytes would be), the screen is read back from
// the console model.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "console/screen.h"

namespace plinar::testing {

class MemoryDevices;

// The screen as it stood at one wait for a key, to read rows of. A screen
// asked for at no wait reads empty everywhere: the test has failed already.
class WaitScreen {
 public:
  WaitScreen(const std::vector<Screen>& shots, long k) : shots_(&shots), k_(k) {}
  // Row r (1-25) as UTF-8 without trailing blanks.
  std::string Row(int r) const;
  // Rows first..last joined with "\n".
  std::string Rows(int first, int last) const;
  // The screen at the wait after this one: what the key read here led to.
  // Fails the test when the run waited no more.
  WaitScreen Next() const;

 private:
  const std::vector<Screen>* shots_;
  long k_;  // -1: no wait
};

class ScriptedRun {
 public:
  // keys: the bytes typed, e.g. "1\r3\rf\r" ("\r" is Enter, "\x1b[D" Left).
  // When record_waits is set, the screen is kept at every wait for a key.
  // An interactive run behaves as at the user's own keyboard and screen; its
  // keyboard buffer holds the whole script, so emptying it drops the rest.
  explicit ScriptedRun(std::string keys, bool record_waits = true, bool interactive = false);
  // The keys typed in bursts, with a pause between two bursts: what tells the
  // Esc key from Esc with the key after it. Emptying the keyboard buffer of an
  // interactive run drops the rest of the current burst.
  explicit ScriptedRun(std::vector<std::string> bursts, bool record_waits = true, bool interactive = false);
  ~ScriptedRun();

  // Runs the program until the run ends (the script's end acts as Ctrl+C).
  ScriptedRun& Play();

  // Row r (1-25) of the screen now, as UTF-8 without trailing blanks.
  std::string Row(int r) const;
  // Rows first..last of the screen now, joined with "\n".
  std::string Rows(int first, int last) const;
  // Row r of the screen as it stood when the program waited for its k-th key
  // (k from 0).
  std::string RowAtWait(std::size_t k, int r) const;
  // Rows first..last at that wait, joined with "\n".
  std::string RowsAtWait(std::size_t k, int first, int last) const;
  std::size_t Waits() const;
  // The first or the last wait at which some row held the text; -1 if none.
  long FirstWaitShowing(const std::string& text) const;
  long LastWaitShowing(const std::string& text) const;
  // The screen at the first or the last wait at which some row held the text.
  // Fails the test, naming the text, when no wait did.
  WaitScreen FirstScreenShowing(const std::string& text) const;
  WaitScreen LastScreenShowing(const std::string& text) const;

  // The pictures shown, in order (k from 0): one at each wait for a key in
  // graphics mode, and one when a failure ends the run with the picture up.
  std::size_t Pictures() const;
  const Bitmap& Picture(std::size_t k) const;
  // Whether a picture stands in place of the text screen now.
  bool PictureShown() const;

  // What a redirected output received up to the last wait.
  std::string Transcript() const;

  Run& run();
  // The files and the printer of the run, to set up before Play and to read after.
  MemoryDevices& devices();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace plinar::testing
