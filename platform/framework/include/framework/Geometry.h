/*
 * Plain C layouts for a point, a size and a rectangle, each held as long fields, with CPoint,
 * CSize and CRect deriving from them to add constructors, arithmetic and comparison while keeping
 * the same layout. Each class can be built from its base struct, so code holding a raw POINT, SIZE
 * or RECT converts to the class directly.
 */
#pragma once
// Points, sizes and rectangles in window coordinates.
#include "framework/WinTypes.h"

struct POINT
{
    long x;
    long y;
};

struct SIZE
{
    long cx;
    long cy;
};

struct RECT
{
    long left;
    long top;
    long right;
    long bottom;
};

class CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT point) : POINT(point) {}

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    CPoint& operator+=(const CPoint& other)
    {
        // Adds through Offset, so (1,2) += (3,4) gives (4,6).
        Offset(static_cast<int>(other.x), static_cast<int>(other.y));
        return *this;
    }
    // `a` is taken by value, so the left operand is copied and left unchanged.
    friend CPoint operator+(CPoint a, const CPoint& b) { return a += b; }
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const CPoint& a, const CPoint& b) { return !(a == b); }
};

class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE size) : SIZE(size) {}

    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend bool operator!=(const CSize& a, const CSize& b) { return !(a == b); }
};

class CRect : public RECT
{
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}

    int Width() const { return static_cast<int>(right - left); }
    int Height() const { return static_cast<int>(bottom - top); }
    // Inverted rectangles count as empty too: (10,0,5,20) has width -5, so it is empty.
    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};
