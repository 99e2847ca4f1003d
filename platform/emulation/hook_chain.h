// The hook procedures installed on the desktop, kept the way
// SetWindowsHookExA, CallNextHookEx and UnhookWindowsHookEx see them: one
// chain per hook kind, the newest hook called first, each hook passing the
// call on to the one installed before it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

class HookChain {
public:
    // Returns the new hook's handle; handles are never 0 and never reused, so
    // a stale handle cannot name a later hook.
    HHOOK Install(int kind, HOOKPROC proc);
    // False when the handle names no installed hook.
    bool Remove(HHOOK hook);
    // Drops every hook of the kind, as when the desktop cancels them.
    void RemoveAll(int kind);
    bool Has(int kind) const;
    // Hooks installed now, of every kind.
    std::size_t Size() const { return entries_.size(); }

    // Calls the newest hook of the kind; 0 when the kind has none.
    LRESULT CallFirst(int kind, int nCode, WPARAM wParam, LPARAM lParam) const;
    // Calls the hook installed just before `hook` in its chain; 0 when there
    // is none or `hook` is no longer installed.
    LRESULT CallNext(HHOOK hook, int nCode, WPARAM wParam, LPARAM lParam) const;

private:
    struct Entry {
        HHOOK handle;
        int kind;
        HOOKPROC proc;
    };

    // Newest first. A hook procedure may install or remove hooks while it
    // runs, so calls look entries up afresh instead of holding iterators.
    std::vector<Entry> entries_;
    std::uintptr_t lastHandle_ = 0;
};
