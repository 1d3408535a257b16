#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardFrame.h"

using board::FramePiece;
using board::FramePieceKind;

namespace {

constexpr float kThickness = 0.1f;

// Rows top first, '#' a cell and '.' a hole; row 0 is the bottom one, as on the board.
struct Shape {
    std::vector<std::string> rowsTopFirst;

    int Columns() const { return static_cast<int>(rowsTopFirst.front().size()); }
    int Rows() const { return static_cast<int>(rowsTopFirst.size()); }
    bool IsCell(int c, int r) const {
        return c >= 0 && r >= 0 && c < Columns() && r < Rows() &&
               rowsTopFirst[static_cast<std::size_t>(Rows() - 1 - r)][static_cast<std::size_t>(c)] == '#';
    }
    std::vector<FramePiece> Frame() const {
        return board::LayFrame(Columns(), Rows(), kThickness, [this](int c, int r) { return IsCell(c, r); });
    }
};

int Count(const std::vector<FramePiece>& pieces, FramePieceKind kind) {
    int n = 0;
    for (const FramePiece& p : pieces) n += p.kind == kind ? 1 : 0;
    return n;
}

}  // namespace

TEST(BoardFrame, CountsStripsAndCornersRoundEveryShape) {
    struct Row {
        const char* name;
        Shape shape;
        int edges;
        int corners;
        int innerCorners;
    };
    const Row rows[] = {
        {"single cell", {{"#"}}, 4, 4, 0},           {"L", {{"#.", "##"}}, 8, 5, 1},
        {"ring", {{"###", "#.#", "###"}}, 16, 4, 4}, {"islands touching at a corner", {{"#.", ".#"}}, 8, 6, 2},
        {"two apart islands", {{"#.#"}}, 8, 8, 0},   {"holes only", {{"..", ".."}}, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto pieces = row.shape.Frame();
        EXPECT_EQ(Count(pieces, FramePieceKind::Edge), row.edges);
        EXPECT_EQ(Count(pieces, FramePieceKind::Corner), row.corners);
        EXPECT_EQ(Count(pieces, FramePieceKind::InnerCorner), row.innerCorners);
    }
}

// Every piece lies outside the cells, hard against them, and turned to face away from them: the strip's outer
// side (its drawing's top, turned counter-clockwise) points into a hole.
TEST(BoardFrame, PiecesSitOutsideTheCellsFacingAway) {
    const Shape shapes[] = {{{"#.", "##"}}, {{"###", "#.#", "###"}}, {{"#.", ".#"}}, {{".#.", "###", ".#."}}};
    const float pi = std::acos(-1.0f);
    for (const Shape& shape : shapes) {
        for (const FramePiece& p : shape.Frame()) {
            const int c = static_cast<int>(std::lround(p.position.x));
            const int r = static_cast<int>(std::lround(p.position.y));
            EXPECT_FALSE(shape.IsCell(c, r)) << "a piece over the cell " << c << "," << r;
            // One step from the piece's centre towards its drawing's bottom lands on a cell.
            const float angle = p.rotationDegrees * pi / 180;
            const float downX = std::sin(angle);
            const float downY = -std::cos(angle);
            if (p.kind == FramePieceKind::Edge) {
                const float cx = p.position.x + downX * (kThickness / 2 + 0.25f);
                const float cy = p.position.y + downY * (kThickness / 2 + 0.25f);
                EXPECT_TRUE(shape.IsCell(static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy))))
                    << "a strip at " << p.position.x << "," << p.position.y << " faces the wrong way";
            } else {
                // Corners are drawn for the top-left of a cell corner, which is at their drawing's bottom right.
                const float rightX = std::cos(angle);
                const float rightY = std::sin(angle);
                const float vx = p.position.x + (downX + rightX) * kThickness / 2;
                const float vy = p.position.y + (downY + rightY) * kThickness / 2;
                EXPECT_NEAR(vx - std::floor(vx), 0.5f, 1e-4f) << "a corner off the cell corners";
                EXPECT_NEAR(vy - std::floor(vy), 0.5f, 1e-4f) << "a corner off the cell corners";
                // A rounded corner wraps the cell across from it; a turned one sits between two cells.
                if (p.kind == FramePieceKind::Corner) {
                    EXPECT_TRUE(shape.IsCell(static_cast<int>(std::lround(vx + (downX + rightX) * 0.5f)),
                                             static_cast<int>(std::lround(vy + (downY + rightY) * 0.5f))));
                }
                if (p.kind == FramePieceKind::InnerCorner) {
                    EXPECT_TRUE(shape.IsCell(static_cast<int>(std::lround(vx + rightX * 0.5f - downX * 0.5f)),
                                             static_cast<int>(std::lround(vy + rightY * 0.5f - downY * 0.5f))));
                    EXPECT_TRUE(shape.IsCell(static_cast<int>(std::lround(vx - rightX * 0.5f + downX * 0.5f)),
                                             static_cast<int>(std::lround(vy - rightY * 0.5f + downY * 0.5f))));
                }
            }
        }
    }
}

TEST(BoardFrame, StaysOnScreenForEveryWidth) {
    // The camera shows about an eightieth of the board's width beyond each side; the frame must fit in it.
    for (int columns : {3, 5, 7, 9}) {
        const float margin = static_cast<float>(columns) * (1 / 1.95f - 0.5f);
        EXPECT_LT(board::FrameThickness(columns), margin);
    }
}
