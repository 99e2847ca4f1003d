#include "search_window/win32/window_font.h"

#include <array>

namespace {

constexpr std::array<const wchar_t*, 3> kFamilies = {L"Microsoft YaHei", L"SimSun", L"WenQuanYi Micro Hei"};
constexpr int kPointSize = 9;
constexpr int kPointsPerInch = 72;

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

bool FamilyExists(HDC screen, const wchar_t* family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(screen, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

} // namespace

std::wstring ChineseFontFamily()
{
    const HDC screen = GetDC(nullptr);
    std::wstring chosen;
    for (const wchar_t* family : kFamilies) {
        if (FamilyExists(screen, family)) {
            chosen = family;
            break;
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
