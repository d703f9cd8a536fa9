#pragma once
// The order of what the program and other programs ask of the window server, for tests.

namespace detail {

// Returns once the program and the X server have caught up with each other: the program has handled every event
// that the server had sent it (the window system's focus changes among them), and the server every request that
// the program had made, in answer to those too. What another program asks of the server afterwards comes after
// all of it, for the window manager too, which hears of both in the order the server handled them. False when
// the server did not answer within half a minute; True at once where the program has no connection to an X
// server (offscreen).
bool CatchUpWithWindowServer();

}  // namespace detail
