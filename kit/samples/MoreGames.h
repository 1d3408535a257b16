#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UiPage.h"
#include "kit/analytics/CrossPromotion.h"
#include "kit/samples/SampleSupport.h"

namespace Kelvora::Quillmere::Samples {

/// Lists the maker's other games from the cross-promotion list, one row a game with its promotional
/// picture; a row opens its game's link once per click. This is the kit's page: it waits only for the list,
/// and closes by its button alone, silently. A game's own screen derives from it and says how it differs.
///
/// The page is a UI document with a button "Close" and a list view whose rows come from `gameTemplate`,
/// another document with an element "Picture" and a button "Button".
class MoreGames : public engine::Component {
public:
    static constexpr int kPageOrder = 4;

    std::string document = "ui/kit/more-games.json";
    std::string gameTemplate = "ui/more-games-row.json";

    /// "Loading" shows until the list is there.
    bool LoadingShown() const;
    /// How many rows the list view holds: the cross-promotion's live list once bound.
    std::size_t RowCount() const;
    /// A row in view has its picture and its click once a binding found its game loaded.
    bool RowIsBound(std::size_t row);
    /// The row's click, when it has one.
    void ClickRow(std::size_t row);
    void Close();
    const engine::UiPage& Page() const { return page; }
    const engine::UiRowTemplate& RowTemplate() const { return rows; }
    engine::UiListView& ListView() { return *listView; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override { page.Show(true); }
    void OnDisable() override { page.Show(false); }
    void Update() override;

    /// Whether the start may go on to the list; the game's screen waits for the configuration first.
    virtual bool MayShowList() const { return true; }
    virtual void Click() {}
    virtual bool ClosesOnEscape() const { return false; }
    /// Whether the page shows an element while it waits for the list.
    virtual bool HasLoading() const { return false; }

private:
    engine::Routine Run();
    void BindRow(engine::UiElement& row, int index);
    const std::vector<std::shared_ptr<Analytics::PromotedGame>>& Games() const;

    engine::UiPage page;
    engine::UiRowTemplate rows;
    engine::UiListView* listView = nullptr;
    TexturePictures pictures;
    bool bound = false;
    ListGlide scroll;
};

}  // namespace Kelvora::Quillmere::Samples
