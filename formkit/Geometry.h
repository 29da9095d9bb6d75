#pragma once

#include <algorithm>

// Integer pixel geometry. Right and Bottom are exclusive, as the window systems we sit on count
// them.
struct TPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // A span from 0 to 10 holds 9 but not 10, so rectangles that only share an edge never both
    // contain a point.
    bool Contains(TPoint p) const
    {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    TRect Offset(int dx, int dy) const { return { Left + dx, Top + dy, Right + dx, Bottom + dy }; }

    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int left, int top, int width, int height)
{
    return { left, top, left + width, top + height };
}

inline TRect Intersection(const TRect& a, const TRect& b)
{
    TRect r { std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
        std::min(a.Bottom, b.Bottom) };
    // Spans 0 to 10 and 20 to 30 give Left 20 and Right 10, which is empty.
    return r.IsEmpty() ? TRect {} : r;
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline TRect Union(const TRect& a, const TRect& b)
{
    // Otherwise an all-zero rectangle would stretch the result to the origin.
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return { std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
        std::max(a.Bottom, b.Bottom) };
}

// The point of rect nearest to p (right and bottom exclusive); an empty rectangle has only its
// top-left corner to offer.
inline TPoint NearestPointIn(const TRect& rect, TPoint p)
{
    return { std::clamp(p.X, rect.Left, std::max(rect.Left, rect.Right - 1)),
        std::clamp(p.Y, rect.Top, std::max(rect.Top, rect.Bottom - 1)) };
}
