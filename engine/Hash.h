/*
 * Folds values into one running 64-bit hash. The typed methods break their arguments down until
 * everything ends in Bytes, which updates value in place. The result depends on call order, so
 * hashes compare meaningfully only when the same fields are fed in the same order.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Math.h"

namespace engine {

/// FNV-1a over the exact bytes, so equal states give equal hashes on every machine.
struct Hasher {
    std::uint64_t value = 14695981039346656037ULL;

    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 1099511628211ULL;
        }
    }
    void Float(float f) { Add(std::bit_cast<std::uint32_t>(f)); }
    void Add(std::uint64_t v) { Bytes(&v, sizeof v); }
    void Add(std::uint32_t v) { Bytes(&v, sizeof v); }
    void Text(std::string_view s) {
        // The length goes in first, so "ab" then "c" feeds different bytes from "a" then "bc".
        Add(static_cast<std::uint64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Vec(Vec2 v) {
        Float(v.x);
        Float(v.y);
    }
    void Vec(Vec3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Paint(Color c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    void Area(Rect r) {
        Float(r.x);
        Float(r.y);
        Float(r.width);
        Float(r.height);
    }
};

}  // namespace engine
