#pragma once
// Waiting on the window system in tests: its events served until something has happened (an activation, a
// focus), which on an X server comes a moment after the request.

#include <functional>

namespace testsupport {

// Serves the window system's events until Done() holds or about five seconds have passed; returns Done().
bool ServeUntil(const std::function<bool()>& Done);

}  // namespace testsupport
