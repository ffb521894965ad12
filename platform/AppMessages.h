// The application's pending messages and the screen cursor, for long work on the
// user-interface thread.
#pragma once

constexpr int crDefault = 0;
constexpr int crHourGlass = -11;

// Lets the application handle its pending events, user input excluded, so that windows
// repaint but no command runs in the middle of the caller's work. Handling them costs a
// system call, so calls that come within 10 ms of the last handling return at once: a
// caller may call this once per small unit of work (a pixel row) without slowing down.
// Nothing without an application object.
void ProcessPendingMessages();

// The screen cursor: crHourGlass shows the busy cursor over every window, crDefault takes
// it away again. Nothing without an application object.
void SetScreenCursor(int cursor);
