#include "platform/win32/running_copy.h"

namespace {

constexpr wchar_t kMutexName[] = L"Local\\org.example.qlookup.RunningCopy";
constexpr wchar_t kCommandMessageName[] = L"org.example.qlookup.Command";

// How long one try waits for the running copy's window to answer; a copy
// that is busy longer than that is asked again.
constexpr UINT kAnswerTimeoutMs = 2000;

} // namespace

std::unique_ptr<RunningCopyMutex> RunningCopyMutex::Claim()
{
    // WORKAROUND: Wine's CreateMutexW leaves the last error as it was when it
    // makes a new mutex, and start-up code leaves ERROR_ALREADY_EXISTS behind:
    // without this every start would take itself for a later one.
    SetLastError(ERROR_SUCCESS);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);
    if (mutex == nullptr) {
        return nullptr;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return nullptr;
    }
    return std::unique_ptr<RunningCopyMutex>(new RunningCopyMutex(mutex));
}

RunningCopyMutex::~RunningCopyMutex()
{
    CloseHandle(mutex_);
}

UINT CopyCommandMessage()
{
    static const UINT message = RegisterWindowMessageW(kCommandMessageName);
    return message;
}

SessionStart ClaimOrHandOver(const wchar_t* windowClass, CopyCommand command, DWORD patienceMs)
{
    const ULONGLONG deadline = GetTickCount64() + patienceMs;
    for (;;) {
        SessionStart start;
        start.running = RunningCopyMutex::Claim();
        if (start.running) {
            return start;
        }
        const HWND window = FindWindowW(windowClass, nullptr);
        DWORD_PTR answer = FALSE;
        if (window != nullptr &&
            SendMessageTimeoutW(window, CopyCommandMessage(), static_cast<WPARAM>(command), 0,
                                SMTO_ABORTIFHUNG | SMTO_NORMAL, kAnswerTimeoutMs, &answer) != 0 &&
            answer == TRUE) {
            start.handedOver = true;
            return start;
        }
        if (GetTickCount64() >= deadline) {
            return start;
        }
        // The running copy holds the mutex before it makes its window, and
        // ends after its window is gone: neither says when it is done, so
        // look again shortly.
        Sleep(20);
    }
}
