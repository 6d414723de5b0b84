// The window's coordinate unit: 15 twips to a device-independent pixel.
#pragma once

#include <QRect>
#include <cmath>

namespace twips {

constexpr int kPerPixel = 15;

inline float fromPixels(int pixels)
{
    return float(pixels) * kPerPixel;
}

inline int toPixels(float twips)
{
    return int(std::lround(twips / kPerPixel));
}

inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace twips
