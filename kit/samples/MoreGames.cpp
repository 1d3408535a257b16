#include "kit/samples/MoreGames.h"

#include "engine/Engine.h"

namespace Kelvora::Quillmere::Samples {

using Analytics::CrossPromotion;
using Analytics::PromotedGame;

void MoreGames::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(kGuiDepth);
}

void MoreGames::OnStart() {
    Run();
}

const std::vector<std::shared_ptr<PromotedGame>>& MoreGames::Games() const {
    return CrossPromotion::Instance().GetAllGames();
}

engine::Routine MoreGames::Run() {
    co_await engine::Until([this] { return MayShowList(); });
    co_await engine::Until([] { return CrossPromotion::Instance().IsLoaded(); });
    loadingShown = false;
    bound = true;
    Refresh();
    // The list is read afresh at every step: it is the cross-promotion's own and may still grow.
    for (std::size_t i = 0; i < Games().size(); ++i) {
        std::shared_ptr<PromotedGame> game = Games()[i];
        co_await engine::Until([game] { return game->IsLoaded; });
        Refresh();
    }
    Refresh();
}

void MoreGames::Refresh() {
    const auto& games = Games();
    boundRows.resize(games.size(), false);
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (games[i]->IsLoaded) boundRows[i] = true;
    }
}

void MoreGames::ClickRow(std::size_t row) {
    if (!RowIsBound(row) || row >= Games().size()) return;
    // The link comes from the server: only a web or store link is opened.
    Analytics::OpenLink(Games()[row]->Url);
}

void MoreGames::Close() {
    Click();
    GetObject().Destroy();
}

void MoreGames::Update() {
    if (ClosesOnEscape() && BackPressed()) Close();
    if (bound) scroll.Update(kList, kRowPixels * static_cast<float>(RowCount()));
}

void MoreGames::DrawRow(engine::Gui& gui, engine::Rect row, const PromotedGame& game, bool rowBound) const {
    painter->Card(gui, row);
    const engine::Rect picture{row.x + 16, row.y + 16, row.width - 32, row.height - 32};
    if (rowBound && game.PromoImageTexture) {
        DrawTexture(gui, picture, *game.PromoImageTexture);
    } else {
        painter->Text(gui, picture, game.Title.empty() ? "..." : game.Title, 56);
    }
}

void MoreGames::OnGui(engine::Gui& gui) {
    painter->Veil(gui);
    painter->Panel(gui, kFrame, 170, "More Games");
    if (loadingShown) painter->Text(gui, {kList.x, kList.y + 400, kList.width, 200}, "Loading...", 70);
    if (bound && RowCount() == 0) {
        painter->Text(gui, {kList.x, kList.y + 400, kList.width, 200}, "No other games just now", 56);
    }
    // The close button comes first, so that rows arriving later never move it among the controls.
    const bool close = painter->CloseButton(gui, kClose);
    const auto& games = Games();
    gui.BeginGroup(kList);
    std::size_t clicked = games.size();
    for (std::size_t i = 0; i < RowCount(); ++i) {
        const engine::Rect row{0, static_cast<float>(i) * kRowPixels - scroll.offsetPixels, kList.width,
                               kRowPixels - 30};
        if (row.y + row.height > 0 && row.y < kList.height) DrawRow(gui, row, *games[i], RowIsBound(i));
        if (gui.InvisibleButton(row) && RowIsBound(i)) clicked = i;
    }
    gui.EndGroup();
    if (clicked < games.size()) ClickRow(clicked);
    if (close) Close();
}

}  // namespace Kelvora::Quillmere::Samples
