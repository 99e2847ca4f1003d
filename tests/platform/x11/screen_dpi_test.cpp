// The DPI of an X11 screen: the Xft.dpi resource, else the screen's size.
#include <gtest/gtest.h>

#include "platform/x11/screen_dpi.h"

namespace {

TEST(ScreenDpi, XftDpiFromTheResourceDatabase)
{
    const struct {
        const char* resources;
        UINT dpi;
    } cases[] = {
        {"Xft.dpi:\t144\n", 144},
        {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192},
        {"Xft.dpi: 120.4", 120},
        {"Xft.dpi:\t96\n", 96},
        {"Xft.dpi:\t\n", 0},
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t-96\n", 0},
        {"Xft.dpi:\t5000\n", 0},
        {"Xcursor.size:\t24\n", 0},
        {"", 0},
        {"XXft.dpi:\t144\n", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XftDpiFromResources(c.resources), c.dpi) << c.resources;
    }
}

TEST(ScreenDpi, FromTheScreenSize)
{
    EXPECT_EQ(DpiFromScreenSize(1000, 254), 100u);
    EXPECT_EQ(DpiFromScreenSize(2160, 343), 160u);
    EXPECT_EQ(DpiFromScreenSize(1080, 0), 0u) << "no size known";
    EXPECT_EQ(DpiFromScreenSize(1080, 10), 0u) << "out of all reason";
    EXPECT_EQ(DpiFromScreenSize(0, 300), 0u);
}

} // namespace
