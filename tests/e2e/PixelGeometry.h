/*
 * Integer points, sizes and rectangles for comparing where something is on screen with where a
 * test expects it. A Rect is half-open: right() and bottom() are the first column and row outside
 * it, and contains and intersection both rest on that. The equality operators let gtest compare
 * the values, and the stream operators let it print them when a comparison fails.
 */
#pragma once

#include <algorithm>
#include <ostream>

namespace e2e {

// Screen and client coordinates in pixels, kept apart from the program's own types on purpose:
// these tests see the program only from the outside.
struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
    friend Point operator+(Point a, Point b) { return { a.x + b.x, a.y + b.y }; }
    friend Point operator-(Point a, Point b) { return { a.x - b.x, a.y - b.y }; }
    friend std::ostream& operator<<(std::ostream& out, const Point& p)
    {
        return out << "(" << p.x << "," << p.y << ")";
    }
};

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Size& s)
    {
        return out << s.width << "x" << s.height;
    }
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    Point origin() const { return { x, y }; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    Rect movedBy(Point d) const { return { x + d.x, y + d.y, width, height }; }

    friend bool operator==(const Rect&, const Rect&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rect& r)
    {
        return out << "[" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    }
};

inline Rect intersection(const Rect& a, const Rect& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    // Rectangles that merely touch share no pixel, so they give the all-zero Rect: [0,0 10x10] and
    // [10,0 5x5] have left 10 and right 10.
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

} // namespace e2e
