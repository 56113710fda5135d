// The keyboard as a wait on something else sees it: a wait on the printer
// must still end when the user types Ctrl+C, and must lose none of the other
// keys typed meanwhile.
#pragma once

namespace plinar {

class BreakWatch {
 public:
  virtual ~BreakWatch() = default;
  // The descriptor to watch for keys alongside the wait; -1 while no more
  // keys can be taken in (none to watch, the input ended, no room).
  virtual int KeysFd() const = 0;
  // Takes in the keys typed meanwhile, without waiting, to be read later as
  // usual: true when Ctrl+C is among the keys not yet read.
  virtual bool BreakTyped() = 0;
};

}  // namespace plinar
