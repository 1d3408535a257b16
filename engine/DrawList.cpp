#include "engine/DrawList.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Hash.h"

namespace engine {

std::uint64_t CommandKey(const DrawList& list, const DrawCommand& c) {
    Hasher h;
    h.Add(static_cast<std::uint32_t>(c.kind));
    // A clip that names no box is the whole screen, as the host draws it.
    const bool clipped = c.clip >= 0 && static_cast<std::size_t>(c.clip) < list.clips.size();
    h.Add(static_cast<std::uint32_t>(clipped));
    if (clipped) h.Area(list.clips[static_cast<std::size_t>(c.clip)]);
    if (c.kind == DrawCommand::Kind::Sprite) {
        const DrawSprite& s = c.sprite;
        h.Add(s.texture);
        h.Vec(s.center);
        h.Vec(s.size);
        h.Float(s.rotationRadians);
        h.Area(s.uv);
        h.Paint(s.tint);
    } else {
        const DrawText& t = c.text;
        h.Add(static_cast<std::uint32_t>(t.face));
        h.Float(t.pixelSize);
        h.Vec(t.origin);
        h.Paint(t.color);
        h.Float(t.outlinePixels);
        h.Paint(t.outlineColor);
        h.Text(list.TextOf(t));
    }
    return h.value;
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
    furthest.assign(static_cast<std::size_t>(2 * offset + 1), 0);
    trace.clear();
    const auto at = [&](std::vector<int>& row, int k) -> int& { return row[static_cast<std::size_t>(k + offset)]; };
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
        // Many commands changed. When as many stand between the shared ends, most often the same things moved
        // (clouds drifting, each drawn in many strips): paired in place, those equal stay out of the change.
        if (n != m) return false;
        for (int i = 0; i < n; ++i) {
            if (a(i) != b(i)) {
                unpairedBefore[head + static_cast<std::size_t>(i)] = true;
                unpairedAfter[head + static_cast<std::size_t>(i)] = true;
            }
        }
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
