#include "kit/samples/Leaderboard.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/social/Authentication.h"

namespace Kelvora::Quillmere::Samples {

PlacedPage PlaceOwnRow(const Leaderboards::Rows& page, const std::shared_ptr<LeaderboardScore>& own, int rank) {
    PlacedPage placed;
    auto mine = std::find_if(page.rbegin(), page.rend(), [](const auto& row) { return row->IsMe; });
    placed.scores = page;
    if (mine != page.rend()) {
        placed.scrollIndex = static_cast<int>(page.rend() - mine) - 1;
    } else {
        auto below = std::find_if(page.begin(), page.end(), [&](const auto& row) { return row->Score <= own->Score; });
        if (below != page.end() || page.empty()) {
            placed.scrollIndex = static_cast<int>(below - page.begin());
            placed.scores.insert(placed.scores.begin() + placed.scrollIndex, own);
        }
    }
    for (std::size_t i = 0; i < placed.scores.size(); ++i) placed.scores[i]->Rank = rank + static_cast<int>(i) + 1;
    if (page.empty()) own->Rank = 1;  // alone on the board: first, whatever the server counted before
    return placed;
}

void LeaderboardsUI::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(kGuiDepth);
}

void LeaderboardsUI::OnStart() {
    Run();
}

Social::ISocialProvider& LeaderboardsUI::OwnProvider() const {
    return Social::Authentication::Active();
}

engine::Routine LeaderboardsUI::Run() {
    const std::string leaderboardId = Analytics::RemoteConfig::Instance().GetString("leaderboard_key", "");
    const int playerScore = PlayerScore();
    Social::ISocialProvider& provider = OwnProvider();
    myScore = std::make_shared<LeaderboardScore>();
    if (provider.IsLoggedIn()) {
        myScore->Name = provider.Name();
        myScore->PictureUrl = provider.PictureUrl();
        myScore->Texture = provider.PictureTexture();
        if (myScore->Texture) {
            myScore->IsReady = true;
        } else {
            LeaderboardScore::LoadPicture(myScore);
        }
    } else {
        myScore->Name = "You";
        myScore->IsReady = true;
    }
    ownRowIsAnonymous = !provider.IsLoggedIn();
    myScore->IsMe = true;
    myScore->Score = static_cast<float>(playerScore);

    scores.clear();
    loading = true;
    scrollIndex = 0;
    // The page may come after the screen has gone: the answer then goes nowhere.
    engine::Ref<LeaderboardsUI> self(this);
    const Query query = PageQuery();
    Leaderboards::LoadScores(leaderboardId, playerScore, -1, query.rowCount, query.timeSpan, true,
                             [self](const Leaderboards::Rows& rows, int, int, int rank) {
                                 LeaderboardsUI* screen = self.Get();
                                 if (screen == nullptr) return;
                                 PlacedPage placed = PlaceOwnRow(rows, screen->myScore, rank);
                                 screen->scores = std::move(placed.scores);
                                 screen->scrollIndex = placed.scrollIndex;
                                 screen->loading = false;
                             });
    co_await engine::While([this] { return loading; });
    bound = true;
    const float content = kRowPixels * static_cast<float>(scores.size());
    scroll.ScrollTo(scrollIndex, kRowPixels, kList, content);
}

void LeaderboardsUI::Close() {
    Click();
    GetObject().Destroy();
}

void LeaderboardsUI::Update() {
    if (!HandlesInput()) return;
    if (BackPressed()) {
        Close();
        return;
    }
    scroll.Update(kList, kRowPixels * static_cast<float>(scores.size()));
}

const std::string& LeaderboardsUI::PictureName(const LeaderboardScore& row, std::size_t index) const {
    if (!row.PictureUrl.empty()) return loadingIcon;
    // Only the row built for a player who is not logged in has a picture of its own; any other row without
    // an address (a server row, or a logged-in player whose picture failed) takes an avatar.
    if (ownRowIsAnonymous && &row == myScore.get()) return defaultPicture;
    return avatars[index % avatars.size()];
}

void LeaderboardsUI::DrawRow(engine::Gui& gui, engine::Rect rect, const LeaderboardScore& row,
                             std::size_t index) const {
    painter->Card(gui, rect);
    if (row.IsMe) {
        const engine::Color saved = gui.color;
        gui.color = {1, 0.85f, 0.35f, 0.55f * saved.a};
        gui.DrawTextureWithTexCoords(rect, engine::kWhiteTexture, {0, 0, 1, 1});
        gui.color = saved;
    }
    painter->Heading(gui, {rect.x + 10, rect.y, 140, rect.height}, std::to_string(row.Rank), 64);
    const engine::Rect picture{rect.x + 160, rect.y + 15, rect.height - 30, rect.height - 30};
    if (row.Texture) {
        DrawTexture(gui, picture, *row.Texture);
    } else {
        DrawPicture(gui, picture, PictureName(row, index));
    }
    engine::TextStyle name = engine::TextStyle::Body(50, {0.30f, 0.18f, 0.09f, 1});
    name.vertical = engine::VerticalAlign::Middle;
    name.shrinkToFit = true;
    gui.Label({picture.x + picture.width + 30, rect.y, 380, rect.height}, row.Name, name);
    painter->Heading(gui, {rect.x + rect.width - 230, rect.y, 210, rect.height},
                     fmt::format("{}", static_cast<long long>(std::llround(row.Score))), 60);
}

void LeaderboardsUI::OnGui(engine::Gui& gui) {
    painter->Veil(gui);
    painter->Panel(gui, kFrame, 170, "Leaderboard");
    const bool close = painter->CloseButton(gui, kClose);
    if (!bound) {
        painter->Text(gui, {kList.x, kList.y + 500, kList.width, 200}, "Loading...", 70);
    } else {
        gui.BeginGroup(kList);
        for (std::size_t i = 0; i < scores.size(); ++i) {
            const engine::Rect row{0, static_cast<float>(i) * kRowPixels - scroll.offsetPixels, kList.width,
                                   kRowPixels - 16};
            if (row.y + row.height < 0 || row.y > kList.height) continue;
            DrawRow(gui, row, *scores[i], i);
        }
        gui.EndGroup();
    }
    if (close) Close();
}

}  // namespace Kelvora::Quillmere::Samples
