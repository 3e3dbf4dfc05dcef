// Points, sizes, rectangles, colours and the affine transforms that place nodes. Distances are design units, y up.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace stage
{

// Small value types and the arithmetic that carries points and boxes between coordinate spaces. A
// Transform moves a point with apply, joins another through operator* and is undone by inverse,
// while bounds turns a moved Rect back into an upright one. Equality compares floats exactly, so
// results that differ only by rounding are unequal.
struct Vec2
{
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
    Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    Vec2& operator-=(Vec2 b) { return *this = *this - b; }
    friend bool operator==(Vec2, Vec2) = default;

    float length() const { return std::hypot(x, y); }
};

struct Size
{
    float width = 0;
    float height = 0;

    friend Size operator*(Size s, float k) { return {s.width * k, s.height * k}; }
    friend bool operator==(Size, Size) = default;
    // One side at or below zero is enough: {5, 0} is empty.
    bool empty() const { return width <= 0 || height <= 0; }
};

struct Rect
{
    Vec2 origin;
    Size size;

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    Vec2 centre() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    /// Edges count as inside.
    bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    // Strict comparisons, unlike contains: boxes spanning x 0 to 10 and 10 to 20 share an edge but
    // do not intersect.
    bool intersects(const Rect& r) const
    {
        return minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() && r.minY() < maxY();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color3
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend bool operator==(Color3, Color3) = default;
};

struct Color4
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // Spelled out because the constructors below suppress the implicit one; gives opaque white.
    Color4() = default;
    constexpr Color4(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    // Not explicit, so a Color3 can be passed where a Color4 is expected, and is then opaque.
    constexpr Color4(Color3 c, std::uint8_t alpha = 255) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    friend bool operator==(Color4, Color4) = default;
};

namespace colors
{
inline constexpr Color3 White{255, 255, 255};
inline constexpr Color3 Black{0, 0, 0};
}

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform
{
    // The defaults are the identity. The brace initialisers below depend on this field order.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform translation(Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }
    static Transform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// This transform after `inner`: (outer * inner).apply(p) == outer.apply(inner.apply(p)).
    friend Transform operator*(const Transform& o, const Transform& i)
    {
        // The inner offset passes through the outer matrix, so order matters: scaling(2, 2) *
        // translation({3, 0}) has tx 6, the reverse has tx 3.
        return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b,          o.a * i.c + o.c * i.d,
                o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
    }

    Transform inverse() const
    {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0, cannot be undone; the result
        // sends every finite point to the origin instead of dividing by zero.
        if (det == 0)
            return {0, 0, 0, 0, 0, 0};
        // With a = d = 2 and tx = 6, det is 4 and the new tx is -12 / 4 = -3, so 10 goes to 26 and
        // back to 10.
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    /// The smallest upright rectangle around a transformed rectangle.
    Rect bounds(const Rect& r) const
    {
        // All four corners are needed, as a turn or mirroring can make any of them the outermost.
        // A quarter turn takes a 4 by 2 box at the origin to origin (-2, 0), size 2 by 4.
        const Vec2 corners[] = {apply(r.origin), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                                apply({r.maxX(), r.maxY()})};
        // Starting from a real corner, not zero, keeps the origin out of the result.
        Vec2 low = corners[0], high = corners[0];
        for (const Vec2 p : corners)
        {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        return {low, {high.x - low.x, high.y - low.y}};
    }
};

}
