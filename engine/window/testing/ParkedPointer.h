#pragma once
// For windowed tests: the display's pointer parked in its corner, clear of every centred
// window, for as long as the object lives. It holds a connection to the display, so the
// server cannot reset the pointer to its centre meanwhile (it does once its last client
// goes). Resting at the centre, the pointer enters a test's window whenever a window of a
// test beside it closes over it, and the window's mouse then jumps there, off where the
// test put it.

namespace engine::testing {

class ParkedPointer {
 public:
  ParkedPointer();
  ~ParkedPointer();
  ParkedPointer(const ParkedPointer&) = delete;
  ParkedPointer& operator=(const ParkedPointer&) = delete;

 private:
  bool held_ = false;
};

}  // namespace engine::testing
