/*
 * Small value types for positions, colours and rectangles, with the arithmetic on them. Everything
 * is passed and returned by value, and no operation changes its operands. Equality compares floats
 * exactly, with no tolerance.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
};

/// Linear colour, each channel 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    friend constexpr bool operator==(Color, Color) = default;
};

/// An axis-aligned box: top-left corner and size, y growing downwards on screen.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // The left and top edges are inside, the right and bottom ones are not, so a point on the edge
    // shared by two adjacent rectangles belongs to one of them. An empty rectangle contains
    // nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Rect Intersect(Rect o) const {
        float left = std::max(x, o.x);
        float top = std::max(y, o.y);
        float right = std::min(x + width, o.x + o.width);
        float bottom = std::min(y + height, o.y + o.height);
        // Without overlap the size is held at 0 rather than going negative: x 0 to 10 against x 20
        // to 25 gives left 20, right 10 and width 0.
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    friend constexpr bool operator==(Rect, Rect) = default;
};

// t is not clamped: from 10 to 20, 0.25 gives 12.5 and 1.5 gives 25.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
