#include "board/BoardFrame.h"

#include <algorithm>
#include <array>

#include "board/Level.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace board {

namespace {

// The sprites sit just behind the pieces (0.9) and in front of the cells (1.1); the turned corners cover the
// ends of the two strips that overlap there, so they come in front of the strips.
constexpr float kEdgeDepth = 1.06f;
constexpr float kCornerDepth = 1.05f;

struct Direction {
    int dx;
    int dy;
    float rotationDegrees;
};

// The strip as drawn faces up (its outer side at the top); turned counter-clockwise for the other sides.
constexpr std::array<Direction, 4> kSides{{{0, 1, 0}, {-1, 0, 90}, {0, -1, 180}, {1, 0, 270}}};

// The quadrants round a cell corner in counter-clockwise order, each with the turn that brings a corner drawing
// (drawn for the top-left quadrant) into it; neighbours in this order share a side.
constexpr std::array<Direction, 4> kQuadrants{{{-1, 1, 0}, {-1, -1, 90}, {1, -1, 180}, {1, 1, 270}}};

}  // namespace

float FrameThickness(int columns) {
    return 0.01f * static_cast<float>(std::max(columns, 1));
}

std::vector<FramePiece> LayFrame(int columns, int rows, float thickness, const std::function<bool(int, int)>& isCell) {
    const auto filled = [&](int c, int r) { return c >= 0 && r >= 0 && c < columns && r < rows && isCell(c, r); };
    std::vector<FramePiece> pieces;
    const float out = 0.5f + thickness / 2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!filled(c, r)) continue;
            for (const Direction& side : kSides) {
                if (filled(c + side.dx, r + side.dy)) continue;
                pieces.push_back({FramePieceKind::Edge,
                                  {static_cast<float>(c) + static_cast<float>(side.dx) * out,
                                   static_cast<float>(r) + static_cast<float>(side.dy) * out},
                                  side.rotationDegrees});
            }
        }
    }
    // Every cell corner, with the four cells round it: one cell alone turns the outline outward (a rounded
    // corner in the quadrant across from it); a hole between two cells turns it inward (a turned corner in the
    // hole). Two cells touching only at the corner leave two holes, so two turned corners and no rounded one.
    const float half = thickness / 2;
    for (int r = -1; r < rows; ++r) {
        for (int c = -1; c < columns; ++c) {
            const float vx = static_cast<float>(c) + 0.5f;
            const float vy = static_cast<float>(r) + 0.5f;
            std::array<bool, 4> in{};
            int count = 0;
            for (std::size_t q = 0; q < 4; ++q) {
                const Direction& d = kQuadrants[q];
                in[q] = filled(c + (d.dx > 0 ? 1 : 0), r + (d.dy > 0 ? 1 : 0));
                count += in[q] ? 1 : 0;
            }
            const auto place = [&](FramePieceKind kind, std::size_t q) {
                const Direction& d = kQuadrants[q];
                pieces.push_back({kind,
                                  {vx + static_cast<float>(d.dx) * half, vy + static_cast<float>(d.dy) * half},
                                  d.rotationDegrees});
            };
            for (std::size_t q = 0; q < 4; ++q) {
                if (count == 1 && in[q]) place(FramePieceKind::Corner, (q + 2) % 4);
                if (!in[q] && in[(q + 1) % 4] && in[(q + 3) % 4]) place(FramePieceKind::InnerCorner, q);
            }
        }
    }
    return pieces;
}

void SpawnBoardFrame(const Level& level) {
    engine::World& world = engine::Engine::Current().Objects();
    const float thickness = FrameThickness(level.GetColumns());
    const auto pieces = LayFrame(level.GetColumns(), level.GetRows(), thickness,
                                 [&level](int c, int r) { return level.getLevelMapItemAtLocation(c, r) >= 1; });
    for (const FramePiece& piece : pieces) {
        engine::Object& o = world.Create("Frame");
        o.SetTag("cellBackground");
        const bool edge = piece.kind == FramePieceKind::Edge;
        o.SetLocalPosition({piece.position.x, piece.position.y, edge ? kEdgeDepth : kCornerDepth});
        o.SetLocalRotation(piece.rotationDegrees);
        auto& sprite = o.Add<engine::SpriteRenderer>();
        sprite.material.picture = edge                                   ? "board/edge"
                                  : piece.kind == FramePieceKind::Corner ? "board/corner"
                                                                         : "board/corner-inner";
        sprite.size = edge ? engine::Vec2{1, thickness} : engine::Vec2{thickness, thickness};
    }
}

}  // namespace board
