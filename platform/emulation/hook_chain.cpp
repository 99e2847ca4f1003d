#include "platform/emulation/hook_chain.h"

#include <algorithm>

HHOOK HookChain::Install(int kind, HOOKPROC proc)
{
    const HHOOK handle = HandleFromNumber<HHOOK>(++lastHandle_);
    entries_.insert(entries_.begin(), Entry{handle, kind, proc});
    return handle;
}

bool HookChain::Remove(HHOOK hook)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [hook](const Entry& entry) { return entry.handle == hook; });
    if (hook == 0 || found == entries_.end()) {
        return false;
    }
    entries_.erase(found);
    return true;
}

void HookChain::RemoveAll(int kind)
{
    std::erase_if(entries_, [kind](const Entry& entry) { return entry.kind == kind; });
}

bool HookChain::Has(int kind) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [kind](const Entry& entry) { return entry.kind == kind; });
}

LRESULT HookChain::CallFirst(int kind, int nCode, WPARAM wParam, LPARAM lParam) const
{
    for (const Entry& entry : entries_) {
        if (entry.kind == kind) {
            // Copied: the procedure may change the chain while it runs.
            const HOOKPROC proc = entry.proc;
            return proc(nCode, wParam, lParam);
        }
    }
    return 0;
}

LRESULT HookChain::CallNext(HHOOK hook, int nCode, WPARAM wParam, LPARAM lParam) const
{
    auto current = std::find_if(entries_.begin(), entries_.end(),
                                [hook](const Entry& entry) { return entry.handle == hook; });
    if (hook == 0 || current == entries_.end()) {
        return 0;
    }
    const int kind = current->kind;
    for (auto older = std::next(current); older != entries_.end(); ++older) {
        if (older->kind == kind) {
            const HOOKPROC proc = older->proc;
            return proc(nCode, wParam, lParam);
        }
    }
    return 0;
}
