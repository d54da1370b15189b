#pragma once

#include <QRect>

#include <cmath>

namespace platform {

// Window and control geometry is given in twips, 15 to a pixel.
constexpr int TwipsPerPixel = 15;

// A control's place in twips, measured from its container's top left.
struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Twips&) const = default;
};

// The nearest whole pixel of a twips value.
inline int pixels(int twips)
{
    return int(std::lround(double(twips) / TwipsPerPixel));
}

// The pixels a place in twips covers: each edge goes to its nearest pixel, so controls that meet
// in twips meet on the screen too.
inline QRect twipsRect(const Twips& t)
{
    const int left = pixels(t.left);
    const int top = pixels(t.top);
    return QRect(left, top, pixels(t.left + t.width) - left, pixels(t.top + t.height) - top);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return twipsRect(Twips { left, top, width, height });
}

}
