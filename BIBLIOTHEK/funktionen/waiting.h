#pragma once
// Waiting that keeps the process responsive, the keyboard-state tests of
// Escape-to-cancel loops and modified commands, as the desktop host reports
// them (no keyboard headless), and the clearing of buffers.

#include <QtGlobal>

#include <cstddef>

namespace kl {

// Waits the given milliseconds (negative counts as 0, any length) on a monotonic
// clock, processing Qt events when an application object exists; true when the
// time has passed, false when Escape ended the wait.
bool WaitWithMessages(int milliseconds);

// Escape is held (and, with a window, that window is in front); headless: false.
bool EscapePressed(quintptr window = 0);
// Removes pending key messages and returns their number; headless: 0.
int FlushKeyMessages(quintptr window = 0);
// Ctrl is held and Shift is not; headless: false.
bool IsCtrlOnlyDown();
// Shift is held; headless: false.
bool IsShiftDown();

// Fills `count` bytes of the buffer with zeros and returns the buffer; the
// clearing is never optimised away, so it serves for buffers that held
// passwords. A null buffer or a count of 0 changes nothing.
void *ZeroBuffer(void *buffer, std::size_t count);

} // namespace kl
