#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "kit/analytics/CrossPromotion.h"
#include "kit/samples/PagePainter.h"
#include "kit/samples/SampleSupport.h"

namespace Kelvora::Quillmere::Samples {

/// Lists the maker's other games from the cross-promotion list, one row a game with its promotional
/// picture; a row opens its game's link once per click. This is the kit's page: it waits only for the list,
/// and closes by its button alone, silently. A game's own screen derives from it and says how it differs.
class MoreGames : public engine::Component {
public:
    static constexpr int kGuiDepth = 4;
    static constexpr engine::Rect kFrame{60, 150, 960, 1560};
    static constexpr engine::Rect kClose{880, 130, 150, 150};
    static constexpr engine::Rect kList{110, 330, 860, 1320};
    static constexpr float kRowPixels = 440;

    const PagePainter* painter = &PlainPainter();

    /// "Loading" shows until the list is there.
    bool LoadingShown() const { return loadingShown; }
    /// How many leading rows the list view holds: the cross-promotion's live list once bound.
    std::size_t RowCount() const { return bound ? Games().size() : 0; }
    /// A row has its picture and its click once a refresh found its game loaded.
    bool RowIsBound(std::size_t row) const { return row < boundRows.size() && boundRows[row]; }
    /// The row's click: opens its game's link when the row is bound.
    void ClickRow(std::size_t row);
    void Close();

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

    /// Whether the start may go on to the list; the game's screen waits for the configuration first.
    virtual bool MayShowList() const { return true; }
    virtual void Click() {}
    virtual bool ClosesOnEscape() const { return false; }

private:
    engine::Routine Run();
    void Refresh();
    void DrawRow(engine::Gui& gui, engine::Rect row, const Analytics::PromotedGame& game, bool rowBound) const;
    const std::vector<std::shared_ptr<Analytics::PromotedGame>>& Games() const;

    bool loadingShown = true;
    bool bound = false;
    std::vector<bool> boundRows;
    Glide scroll;
};

}  // namespace Kelvora::Quillmere::Samples
