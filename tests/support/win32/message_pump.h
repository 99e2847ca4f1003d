// Runs the calling thread's message loop until a condition holds, for tests
// that wait for the system to deliver something.
#pragma once

#include <chrono>
#include <functional>

// Dispatches messages until `condition` is true; false when `deadline`
// passes first. The condition is checked after every message.
bool PumpMessagesUntil(const std::function<bool()>& condition,
                       std::chrono::milliseconds deadline = std::chrono::seconds(20));
