#include "engine/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

WindowFit FitToWindow(int drawableWidth, int drawableHeight) {
    drawableWidth = std::max(1, drawableWidth);
    drawableHeight = std::max(1, drawableHeight);
    const float scale = std::min(static_cast<float>(drawableWidth) / kLogicalWidth,
                                 static_cast<float>(drawableHeight) / kLogicalHeight);
    WindowFit fit;
    fit.width = std::clamp(static_cast<int>(std::lround(kLogicalWidth * scale)), 1, drawableWidth);
    fit.height = std::clamp(static_cast<int>(std::lround(kLogicalHeight * scale)), 1, drawableHeight);
    fit.x = (drawableWidth - fit.width) / 2;
    fit.y = (drawableHeight - fit.height) / 2;
    return fit;
}

Vec2 WindowFit::Scale() const {
    return {static_cast<float>(width) / kLogicalWidth, static_cast<float>(height) / kLogicalHeight};
}

namespace {

/// Mixes whole words rather than bytes: the picture's commands are hashed on every step.
struct WordHasher {
    std::uint64_t value = 0x243F6A8885A308D3ULL;

    void Add(std::uint64_t word) {
        value = (value ^ word) * 0x9E3779B97F4A7C15ULL;
        value ^= value >> 29;
    }
    void Halves(std::uint32_t a, std::uint32_t b) { Add(std::uint64_t{a} << 32 | b); }
    void Floats(float a, float b) { Halves(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)); }
    void Area(Rect r) {
        Floats(r.x, r.y);
        Floats(r.width, r.height);
    }
    void Paint(Color c) {
        Floats(c.r, c.g);
        Floats(c.b, c.a);
    }
    void Text(std::string_view s) {
        Add(s.size());
        for (std::size_t at = 0; at < s.size(); at += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, s.data() + at, std::min(sizeof word, s.size() - at));
            Add(word);
        }
    }
};

}  // namespace

std::uint64_t CommandKey(const DrawList& list, const DrawCommand& c) {
    WordHasher h;
    // A clip that names no box is the whole screen, as the host draws it.
    const bool clipped = c.clip >= 0 && static_cast<std::size_t>(c.clip) < list.clips.size();
    h.Add(static_cast<std::uint64_t>(c.kind) << 1 | static_cast<std::uint64_t>(clipped));
    if (clipped) h.Area(list.clips[static_cast<std::size_t>(c.clip)]);
    if (c.kind == DrawCommand::Kind::Sprite) {
        const DrawSprite& s = c.sprite;
        h.Halves(s.texture, std::bit_cast<std::uint32_t>(s.rotationRadians));
        h.Floats(s.center.x, s.center.y);
        h.Floats(s.size.x, s.size.y);
        h.Area(s.uv);
        h.Paint(s.tint);
    } else {
        const DrawText& t = c.text;
        h.Halves(static_cast<std::uint32_t>(t.face), std::bit_cast<std::uint32_t>(t.pixelSize));
        h.Floats(t.origin.x, t.origin.y);
        h.Floats(t.outlinePixels, 0);
        h.Paint(t.color);
        h.Paint(t.outlineColor);
        h.Text(list.TextOf(t));
    }
    return h.value;
}

void CommandPairing::PairInPlace(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& after,
                                 std::size_t head, int n, int m) {
    // Many commands changed, most often the same things moved (clouds drifting, each drawn in many strips),
    // with a few come or gone in one place. The longer middle has its extra commands at one split: before it,
    // commands pair with those at the same place on the other side, after it with those as far from the end.
    // The split that pairs the most equal keys wins; the pairs of unequal keys are left unpaired.
    const bool longerAfter = m >= n;
    const int shorter = std::min(n, m);
    const int extra = std::abs(m - n);
    const auto key = [&](bool ofAfter, int i) {
        return ofAfter ? after[head + static_cast<std::size_t>(i)] : before[head + static_cast<std::size_t>(i)];
    };
    // The short side's command i, and the long side's at the same place or `extra` further.
    const auto same = [&](int i, int shift) { return key(!longerAfter, i) == key(longerAfter, i + shift); };
    int backMatches = 0;
    for (int i = 0; i < shorter; ++i) backMatches += same(i, extra) ? 1 : 0;
    int best = backMatches;
    int split = 0;
    int frontMatches = 0;
    for (int s = 1; s <= shorter; ++s) {
        frontMatches += same(s - 1, 0) ? 1 : 0;
        backMatches -= same(s - 1, extra) ? 1 : 0;
        if (frontMatches + backMatches > best) {
            best = frontMatches + backMatches;
            split = s;
        }
    }
    std::vector<bool>& shortMarks = longerAfter ? unpairedBefore : unpairedAfter;
    std::vector<bool>& longMarks = longerAfter ? unpairedAfter : unpairedBefore;
    for (int i = 0; i < shorter; ++i) {
        const int shift = i < split ? 0 : extra;
        if (!same(i, shift)) {
            shortMarks[head + static_cast<std::size_t>(i)] = true;
            longMarks[head + static_cast<std::size_t>(i + shift)] = true;
        }
    }
    for (int i = split; i < split + extra; ++i) longMarks[head + static_cast<std::size_t>(i)] = true;
}

bool CommandPairing::Pair(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& after,
                          std::size_t maxUnpaired) {
    unpairedBefore.assign(before.size(), false);
    unpairedAfter.assign(after.size(), false);
    // Most frames change a few commands in place: what they share at both ends is paired at once.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    const int n = static_cast<int>(before.size() - head - tail);
    const int m = static_cast<int>(after.size() - head - tail);
    // At least the difference in length is left unpaired.
    if (static_cast<std::size_t>(std::abs(n - m)) > maxUnpaired) return false;
    const auto a = [&](int i) { return before[head + static_cast<std::size_t>(i)]; };
    const auto b = [&](int j) { return after[head + static_cast<std::size_t>(j)]; };

    // The shortest edit script between the middles (Myers): in round d, the furthest point each diagonal
    // k = x - y reaches with d commands left unpaired. Each round's row is kept to walk the path back.
    const int limit = static_cast<int>(std::min<std::size_t>(maxUnpaired, static_cast<std::size_t>(n + m)));
    const int offset = limit + 1;
    const int diagonals = 2 * offset + 1;
    furthest.assign(static_cast<std::size_t>(diagonals), 0);
    trace.clear();
    const auto at = [&](std::vector<int>& row, int k) -> int& {
        const int index = k + offset;
        return row[static_cast<std::size_t>(index)];
    };
    int rounds = -1;
    for (int d = 0; d <= limit && rounds < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            const bool down = k == -d || (k != d && at(furthest, k - 1) < at(furthest, k + 1));
            int x = down ? at(furthest, k + 1) : at(furthest, k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && a(x) == b(y)) {
                ++x;
                ++y;
            }
            at(furthest, k) = x;
            if (x >= n && y >= m) {
                rounds = d;
                break;
            }
        }
        trace.insert(trace.end(), furthest.begin(), furthest.end());
    }
    if (rounds < 0) {
        PairInPlace(before, after, head, n, m);
        return true;
    }

    const std::size_t width = furthest.size();
    int x = n, y = m;
    for (int d = rounds; d > 0; --d) {
        const int* previous = trace.data() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(d - 1) * width);
        const auto reached = [&](int diagonal) { return previous[diagonal + offset]; };
        const int k = x - y;
        const bool down = k == -d || (k != d && reached(k - 1) < reached(k + 1));
        const int fromK = down ? k + 1 : k - 1;
        const int fromX = reached(fromK);
        const int fromY = fromX - fromK;
        // The step from (fromX, fromY) leaves one command unpaired; the run of equal commands after it pairs.
        if (down) {
            unpairedAfter[head + static_cast<std::size_t>(fromY)] = true;
        } else {
            unpairedBefore[head + static_cast<std::size_t>(fromX)] = true;
        }
        x = fromX;
        y = fromY;
    }
    return true;
}

}  // namespace engine
