// How other programs find the search window and its boxes: the window's
// class name and the control ids of the boxes and the button.
#pragma once

inline constexpr wchar_t kForm1WindowClass[] = L"QLookupForm1";

inline constexpr int kText1Id = 1;
inline constexpr int kCommand1Id = 2;
inline constexpr int kText4Id = 4;
inline constexpr int kText5Id = 5;
