/*
 * Builds in movable global memory the DROPFILES block that WM_DROPFILES carries: a header followed
 * by a wide list of paths that ends in a double NUL.
 */
#include "tests/support/win32/dropped_files.h"

#include <shlobj.h>

#include <algorithm>

HDROP MakeDrop(const std::vector<std::u16string>& paths)
{
    std::u16string list;
    for (const std::u16string& path : paths) {
        list += path;
        list += u'\0';
    }
    // The extra NUL ends the list; for example, {u"a", u"b"} becomes a\0b\0\0, five characters
    // after the header.
    list += u'\0';
    const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(char16_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::copy(list.begin(), list.end(), reinterpret_cast<char16_t*>(header + 1));
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}
