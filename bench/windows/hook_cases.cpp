// The input hook under a flood of pointer moves that another process sends
// with SendInput: the CPU time of this process per 1,000 records handed to
// the Hooker, against a bare low-level hook in the same run that only
// counts the events on a thread of its own.
#include <cstdio>
#include <string>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "bench/windows/bench_support.h"
#include "input_hook/hooker.h"
#include "platform/win32/win32_desktop.h"

namespace {

constexpr int kMoves = 20000;
constexpr double kDeadlineMs = 300000;

int MoveX(int index) { return 100 + index % 1000; }
int MoveY(int index) { return 100 + index / 1000; }

// Starts this program as the flooder; returns its process handle.
HANDLE StartFlood()
{
    wchar_t program[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(program) + L"\" flood";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

struct Figures {
    int records = 0;
    double ms = 0;
    double cpuMs = 0;
};

// Runs a flood while `seenLast` tells whether the last move was seen.
Figures Measure(const std::function<int()>& records, const std::function<bool()>& seenLast)
{
    const double cpuBefore = ProcessCpuMs();
    const double start = NowMs();
    const HANDLE flood = StartFlood();
    PumpUntil(seenLast, kDeadlineMs);
    Figures figures{records(), NowMs() - start, ProcessCpuMs() - cpuBefore};
    if (flood != nullptr) {
        WaitForSingleObject(flood, INFINITE);
        CloseHandle(flood);
    }
    return figures;
}

// The reference: a low-level mouse hook on its own thread that counts.
std::atomic<int> bareCount{0};
std::atomic<bool> bareSawLast{false};

LRESULT CALLBACK BareHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE) {
        ++bareCount;
        const auto* data = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        if (data->pt.x == MoveX(kMoves - 1) && data->pt.y == MoveY(kMoves - 1)) {
            bareSawLast = true;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

Figures MeasureBareHook()
{
    std::atomic<DWORD> threadId{0};
    std::thread hookThread([&] {
        MSG msg{};
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        const HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, &BareHook, GetModuleHandleW(nullptr), 0);
        threadId = GetCurrentThreadId();
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageW(&msg);
        }
        UnhookWindowsHookEx(hook);
    });
    while (threadId == 0) {
        Sleep(1);
    }
    const Figures figures = Measure([] { return bareCount.load(); }, [] { return bareSawLast.load(); });
    PostThreadMessageW(threadId, WM_QUIT, 0, 0);
    hookThread.join();
    return figures;
}

Figures MeasureHooker()
{
    Win32Desktop desktop;
    Hooker hooker(desktop);
    int records = 0;
    bool sawLast = false;
    hooker.MouseMove = [&](int16_t&, int16_t&, float& x, float& y) {
        ++records;
        if (x == MoveX(kMoves - 1) && y == MoveY(kMoves - 1)) {
            sawLast = true;
        }
    };
    hooker.CreateHook();
    const Figures figures = Measure([&] { return records; }, [&] { return sawLast; });
    hooker.RemoveHook();
    return figures;
}

void Print(const char* name, const Figures& figures)
{
    std::printf("case=%s moves=%d records=%d drain_ms=%.0f cpu_ms_per_1000=%.2f\n", name, kMoves, figures.records,
                figures.ms, figures.cpuMs * 1000.0 / std::max(figures.records, 1));
}

} // namespace

int RunFlood()
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    for (int index = 0; index < kMoves; ++index) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>((static_cast<long long>(MoveX(index)) * 65536 + 32768) / width);
        input.mi.dy = static_cast<LONG>((static_cast<long long>(MoveY(index)) * 65536 + 32768) / height);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof input);
    }
    return 0;
}

int RunHookCases()
{
    Print("hooker_records", MeasureHooker());
    Print("reference_bare_low_level_hook", MeasureBareHook());
    return 0;
}
