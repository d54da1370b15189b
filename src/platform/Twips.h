#pragma once

#include <QRect>

namespace platform {

// Window and control geometry is given in twips, 15 to a pixel.
constexpr int TwipsPerPixel = 15;

// Whole pixels of a twips value, the fraction dropped.
constexpr int pixels(int twips)
{
    return twips / TwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

}
