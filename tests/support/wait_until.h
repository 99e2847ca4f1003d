// Waiting for a condition with a deadline, running the Qt event loop meanwhile.
#pragma once

#include <functional>

// True once `condition` holds; false when `timeoutMs` passed first.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 15000);
