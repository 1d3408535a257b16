#include "kit/samples/MoreGames.h"

#include "engine/Engine.h"

namespace Kelvora::Quillmere::Samples {

using Analytics::CrossPromotion;
using Analytics::PromotedGame;

void MoreGames::OnCreate() {
    MakeScreen();
    page.Open(document, kPageOrder);
}

void MoreGames::OnStart() {
    if (page.DocumentPath() != document) page.Open(document, kPageOrder);
    rows.Load(gameTemplate, {{"Picture", std::nullopt}, {"Button", engine::UiKind::Button}});
    Run();
}

const std::vector<std::shared_ptr<PromotedGame>>& MoreGames::Games() const {
    return CrossPromotion::Instance().GetAllGames();
}

engine::Routine MoreGames::Run() {
    listView = &page.FirstList();
    scroll.Attach(*listView);
    // The page goes with this component, so its handlers never outlive it.
    page.Element("Close", engine::UiKind::Button).onClick = [this] { Close(); };
    if (HasLoading()) page.Element("Loading");
    // Looked up before the list comes, so that a document without it is told of when the page opens.
    engine::UiElement& empty = page.Element("Empty");
    co_await engine::Until([this] { return MayShowList(); });
    co_await engine::Until([] { return CrossPromotion::Instance().IsLoaded(); });
    if (HasLoading()) page.Element("Loading").visible = false;
    // The rows are the cross-promotion's own live list; a row is bound when it comes into view as well as
    // at each refresh, so a game that never loads holds back only its own row.
    bound = true;
    listView->Bind(
        static_cast<int>(Games().size()), [this] { return rows.Make(); },
        [this](engine::UiElement& row, int index) { BindRow(row, index); });
    empty.visible = Games().empty();
    // The list is complete once loaded; it is read afresh at every step all the same, being the kit's own.
    for (std::size_t i = 0; i < Games().size(); ++i) {
        std::shared_ptr<PromotedGame> game = Games()[i];
        co_await engine::Until([game] { return game->IsLoaded; });
        listView->Refresh();
    }
    listView->Refresh();
}

void MoreGames::BindRow(engine::UiElement& row, int index) {
    engine::UiElement& picture = rows.Part(row, "Picture");
    engine::UiElement& button = rows.Part(row, "Button");
    const auto& games = Games();
    const bool loaded = index >= 0 && static_cast<std::size_t>(index) < games.size() &&
                        games[static_cast<std::size_t>(index)]->IsLoaded;
    if (!loaded) {
        // A recycled row may have shown another game: it goes back to how the template has it.
        const engine::UiElement* original = rows.Original("Picture");
        picture.picture = original != nullptr ? original->picture : nullptr;
        button.onClick = nullptr;
        return;
    }
    const std::shared_ptr<PromotedGame>& game = games[static_cast<std::size_t>(index)];
    if (game->PromoImageTexture) {
        picture.picture =
            &pictures.For(*game->PromoImageTexture, game->PromoImage ? game->PromoImage->sizePixels : engine::Vec2{});
    }
    // The link comes from the server: only a web or store link is opened.
    button.onClick = [url = game->Url] { Analytics::OpenLink(url); };
}

bool MoreGames::LoadingShown() const {
    return !bound;
}

std::size_t MoreGames::RowCount() const {
    return bound && listView != nullptr ? static_cast<std::size_t>(listView->ItemCount()) : 0;
}

bool MoreGames::RowIsBound(std::size_t row) {
    engine::UiElement* element = listView != nullptr ? listView->RowOf(static_cast<int>(row)) : nullptr;
    return element != nullptr && rows.Part(*element, "Button").onClick != nullptr;
}

void MoreGames::ClickRow(std::size_t row) {
    engine::UiElement* element = listView != nullptr ? listView->RowOf(static_cast<int>(row)) : nullptr;
    if (element == nullptr) return;
    // A copy: the handler belongs to the row, which a click may rebind.
    if (std::function<void()> click = rows.Part(*element, "Button").onClick) click();
}

void MoreGames::Close() {
    Click();
    GetObject().Destroy();
}

void MoreGames::Update() {
    if (ClosesOnEscape() && BackPressed()) {
        Close();
        return;
    }
    if (listView != nullptr) scroll.Update(*listView);
}

}  // namespace Kelvora::Quillmere::Samples
