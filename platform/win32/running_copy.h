// One running copy per user session on Windows. The running copy holds a
// mutex named in the session's own namespace (Local\) for its whole life; the
// system releases it when the copy ends, even by a crash. A later start finds
// the running copy's window by its class and sends it a message registered
// under a name of the program's own, with the command in wParam, and waits for
// its answer.
#pragma once

#include <memory>

#include "platform/running_copy.h"
#include "platform/win_types.h"

class RunningCopyMutex {
public:
    // Null when another copy of this session holds the mutex.
    static std::unique_ptr<RunningCopyMutex> Claim();
    ~RunningCopyMutex();
    RunningCopyMutex(const RunningCopyMutex&) = delete;
    RunningCopyMutex& operator=(const RunningCopyMutex&) = delete;

private:
    explicit RunningCopyMutex(HANDLE mutex) : mutex_(mutex) {}
    HANDLE mutex_;
};

// The message that carries a command to the running copy's window; it
// answers TRUE once the command is carried out.
UINT CopyCommandMessage();

// Becomes the running copy, or hands `command` to the window of class
// `windowClass` of the copy that runs; tries until `patienceMs` is up, for a
// copy that is still making its window or just ending. Exactly one of the
// results is set, unless the running copy never answered.
struct SessionStart {
    std::unique_ptr<RunningCopyMutex> running;
    bool handedOver = false;
};
SessionStart ClaimOrHandOver(const wchar_t* windowClass, CopyCommand command, DWORD patienceMs);
