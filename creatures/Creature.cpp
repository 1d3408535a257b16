/*
 * Carries a creature through its time on a cell: it learns the cell, takes the controller, moves
 * its booking, absorbs hits and dies. The ghost map has to follow the column and row fields, so
 * Book and Die both release the old cell through LeaveGhostCell.
 */
#include "creatures/Creature.h"

#include "board/Fruit.h"
#include "board/Level.h"
#include "creatures/Common.h"
#include "creatures/Motion.h"

namespace creatures {

void Creature::OnPlaced(const board::Placement& placement) {
    column = placement.column;
    row = placement.row;
}

void Creature::OnCreate() {
    manager = Controller();
    ShowSheet();
}

void Creature::ShowSheet() {
    if (const std::optional<SheetFrame> frame = Sheet()) {
        ShowSheetFrame(GetObject(), frame->index, frame->columns, frame->rows);
    }
}

HitOutcome Creature::TakeHit(int& health, const HitFeel& feel) {
    board::GameManager* m = manager.Get();
    if (m == nullptr) return HitOutcome::NoBoard;
    if (health > 1) {
        m->PlaySound(feel.hitSound, feel.volume);
        // A creature with health 3 goes to 2, then 1; the third hit returns Last and leaves health
        // at 1, so the caller has to end it.
        health -= 1;
        HitPulse(*this, feel.pulseFrames, feel.pulseAmount);
        return HitOutcome::Survived;
    }
    m->PlaySound(feel.killSound, feel.volume);
    return HitOutcome::Last;
}

void Creature::Book(board::Level& level, const board::Fruit& target) {
    // Needs the old cell, so it comes before column and row are overwritten.
    LeaveGhostCell(level, column, row, GetObject());
    lastColumn = column;
    lastRow = row;
    column = target.column;
    row = target.row;
    level.setGhostLocation(column, row, &GetObject());
}

void Creature::Die(const std::string& destroyEffect) {
    board::GameManager* m = manager.Get();
    if (m == nullptr) return;
    MakeEffect(*m, destroyEffect, GetObject().Position());
    if (board::Level* level = m->getLevel()) LeaveGhostCell(*level, column, row, GetObject());
    GetObject().Destroy();
}

}  // namespace creatures
