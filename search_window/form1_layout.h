// The places, sizes and texts of the search window and its controls, shared
// by every front end. Places and sizes are in twips, relative to the
// control's container (the window's client area, or the frame named in the
// comment); texts are UTF-16 with CR LF line breaks.
#pragma once

#include <string_view>

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

namespace Form1Layout {

// The window: its place on the screen and the size of its client area.
inline constexpr TwipsRect kWindow{5970, 1035, 11715, 4305};
inline constexpr std::u16string_view kCaption = u"QLookup";

inline constexpr TwipsRect kText1{1200, 120, 6495, 375};
inline constexpr std::u16string_view kText1Prompt = u"关键词";
inline constexpr TwipsRect kCommand1{7800, 120, 855, 375};
inline constexpr std::u16string_view kCommand1Caption = u"搜一搜";
inline constexpr TwipsRect kText4{1200, 600, 7455, 2895};
inline constexpr std::u16string_view kText4Prompt = u"结果如下：\r\n";
inline constexpr TwipsRect kFrame2{8760, 0, 2895, 495};
inline constexpr TwipsRect kLabel3{60, 190, 2895, 375};  // in Frame2
inline constexpr std::u16string_view kLabel3Caption = u"文本复制或文件拖放到下面文本框";
inline constexpr TwipsRect kText5{8760, 600, 2895, 2895};
inline constexpr std::u16string_view kText5Prompt = u"文本或文件：\r\n";

// The left strip: two tab pictures, each with a caption over it, and the
// slogan tile.
inline constexpr TwipsRect kImage1[2] = {{240, 600, 930, 525}, {240, 1320, 930, 525}};
inline constexpr TwipsRect kLabel2[2] = {{480, 680, 495, 495}, {480, 1410, 495, 495}};
inline constexpr std::u16string_view kLabel2Caption[2] = {u"本地题库", u"网络题库"};
inline constexpr TwipsRect kImage2Slogan{120, 2160, 1095, 1110};

// Fixed features (in Frame1(0)): stay on top, smear copy, the F7 and F8
// hotkeys, screen word pick-up (not offered).
inline constexpr TwipsRect kFrame1[2] = {{0, 3480, 6135, 735}, {6240, 3480, 5415, 735}};
inline constexpr TwipsRect kCheck1[4] = {
    {120, 240, 1095, 375}, {1320, 240, 1095, 375}, {3720, 240, 2295, 375}, {2520, 240, 1095, 375}};
inline constexpr std::u16string_view kCheck1Caption[4] = {u"窗口置顶", u"涂抹复制", u"热键：F7-隐藏/F8-显示",
                                                          u"屏幕取词"};
inline constexpr bool kCheck1Checked[4] = {true, true, true, false};

// The expected bank format (in Frame1(1)): one line per question with its
// answer, in tab-separated text files.
inline constexpr TwipsRect kLabel1[2] = {{120, 340, 1455, 255}, {2520, 360, 1455, 255}};
inline constexpr std::u16string_view kLabel1Caption[2] = {u"题目和答案行数：", u"支持文件类型："};
inline constexpr TwipsRect kCombo1[2] = {{1560, 310, 735, 300}, {3720, 310, 1575, 300}};
inline constexpr std::u16string_view kCombo1Text[2] = {u"1行", u"制表符分割txt"};

} // namespace Form1Layout
