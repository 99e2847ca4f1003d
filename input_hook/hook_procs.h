// The hook procedures that feed Hooker, and the state they share with it.
// The procedures are plain callbacks of the desktop, so they reach the
// Hooker and the desktop through these module variables, which the Hooker
// sets when it is created.
#pragma once

#include "platform/desktop.h"

class Hooker;

namespace mHook {

// 0 when not installed.
extern HHOOK hJournalHook;
extern HHOOK hGetMessageHook;
// The Hooker that receives the records, not owned; null when none.
extern Hooker* HookerPtr;
// The desktop whose hooks these are, not owned; set with HookerPtr.
extern Desktop* HookDesktop;

// Journal record hook: hands every input record to the Hooker.
LRESULT JournalRecordProc(int nCode, WPARAM wParam, LPARAM lParam);
// Get-message hook of the GUI thread: re-arms the journal hook when the
// desktop's notice that it cancelled it is taken off the queue.
LRESULT GetMessageProc(int nCode, WPARAM wParam, LPARAM lParam);
// Calls DispatchRecord(arg) on the Hooker at `ptr`; does nothing when null.
void ForwardToHooker(Hooker* ptr, LPARAM arg);

} // namespace mHook
