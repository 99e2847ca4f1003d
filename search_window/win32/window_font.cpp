#include "search_window/win32/window_font.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

constexpr std::array<const wchar_t*, 3> kFamilies = {L"Microsoft YaHei", L"SimSun", L"WenQuanYi Micro Hei"};
constexpr int kPointSize = 9;
constexpr int kPointsPerInch = 72;

// Characters common in the banks; a face that lacks any of them draws boxes.
constexpr wchar_t kChineseSample[] = L"哪边升起题库";

// Whether the face GDI gives for `family` has glyphs for Chinese: a missing
// family resolves to another face (under Wine to one without any).
bool FamilyShowsChinese(HDC screen, const wchar_t* family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfHeight = -12;
    lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
    const HFONT font = CreateFontIndirectW(&wanted);
    const HGDIOBJ previous = SelectObject(screen, font);
    constexpr int kCount = static_cast<int>(std::size(kChineseSample)) - 1;
    WORD glyphs[kCount] = {};
    const DWORD found = GetGlyphIndicesW(screen, kChineseSample, kCount, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, previous);
    DeleteObject(font);
    return found == static_cast<DWORD>(kCount) &&
           std::none_of(std::begin(glyphs), std::end(glyphs), [](WORD glyph) { return glyph == 0xFFFF; });
}

int CALLBACK NoteFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces)
{
    // Vertical faces ("@SimSun") are for text set top to bottom.
    if (font->lfFaceName[0] != L'@') {
        reinterpret_cast<std::vector<std::wstring>*>(faces)->emplace_back(font->lfFaceName);
    }
    return 1;
}

// The installed faces that declare the simplified Chinese character set.
std::vector<std::wstring> ChineseFaces(HDC screen)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = GB2312_CHARSET;
    std::vector<std::wstring> faces;
    EnumFontFamiliesExW(screen, &wanted, &NoteFace, reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}

} // namespace

std::wstring ChineseFontFamily()
{
    const HDC screen = GetDC(nullptr);
    std::wstring chosen;
    for (const wchar_t* family : kFamilies) {
        if (FamilyShowsChinese(screen, family)) {
            chosen = family;
            break;
        }
    }
    if (chosen.empty()) {
        for (const std::wstring& face : ChineseFaces(screen)) {
            if (FamilyShowsChinese(screen, face.c_str())) {
                chosen = face;
                break;
            }
        }
    }
    ReleaseDC(nullptr, screen);
    return chosen;
}

HFONT CreateWindowFont(const std::wstring& family, UINT dotsPerInch)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    font.lfHeight = -MulDiv(kPointSize, static_cast<int>(dotsPerInch), kPointsPerInch);
    font.lfWidth = 0;
    font.lfCharSet = DEFAULT_CHARSET;
    if (!family.empty()) {
        lstrcpynW(font.lfFaceName, family.c_str(), LF_FACESIZE);
    }
    return CreateFontIndirectW(&font);
}
