/*
 * Shows one page of scores with the player's own row fitted in. OnStart starts Run, a coroutine
 * that builds the own row, asks for the page and then waits on the loading flag. The answer's
 * callback runs PlaceOwnRow, stores its result in the screen and clears that flag, which lets Run
 * bind the list. From then on BindRow fills row elements from scores on demand, so a refresh is
 * enough to show a picture that has arrived since.
 */
#include "kit/samples/Leaderboard.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/social/Authentication.h"

namespace Kelvora::Quillmere::Samples {

// The search by score expects the page sorted from highest to lowest. The rows are shared
// pointers, so the ranks written here also show in the caller's objects. The own row must not be
// null when it may be inserted or the page is empty.
PlacedPage PlaceOwnRow(const Leaderboards::Rows& page, const std::shared_ptr<LeaderboardScore>& own, int rank) {
    PlacedPage placed;
    auto mine = std::find_if(page.rbegin(), page.rend(), [](const auto& row) { return row->IsMe; });
    placed.scores = page;
    if (mine != page.rend()) {
        // Turns a reverse position into a forward index. In a page of five with the own row at
        // index 3, rend - mine is 4, and less one gives 3.
        placed.scrollIndex = static_cast<int>(page.rend() - mine) - 1;
    } else {
        // With scores 300, 200, 100 and an own score of 200, the first row that is not higher is
        // index 1, so the own row goes in there and the old 200 moves to index 2. An empty page
        // gives index 0. When all rows score more, nothing is inserted and scrollIndex stays 0,
        // the top of the list.
        auto below = std::find_if(page.begin(), page.end(), [&](const auto& row) { return row->Score <= own->Score; });
        if (below != page.end() || page.empty()) {
            placed.scrollIndex = static_cast<int>(below - page.begin());
            placed.scores.insert(placed.scores.begin() + placed.scrollIndex, own);
        }
    }
    // Numbering comes after the insertion, so the rows below the own one move down a rank. With
    // rank 40 the first row gets 41 and the next 42.
    for (std::size_t i = 0; i < placed.scores.size(); ++i) placed.scores[i]->Rank = rank + static_cast<int>(i) + 1;
    if (page.empty()) own->Rank = 1;  // alone on the board: first, whatever the server counted before
    return placed;
}

void LeaderboardsUI::OnCreate() {
    MakeScreen();
    page.Open(document, kPageOrder);
}

void LeaderboardsUI::OnStart() {
    if (page.DocumentPath() != document) page.Open(document, kPageOrder);
    rows.Load(scoreTemplate, {{"Rank", engine::UiKind::Label},
                              {"Name", engine::UiKind::Label},
                              {"Score", engine::UiKind::Label},
                              {"Picture", std::nullopt}});
    Run();
}

Social::ISocialProvider& LeaderboardsUI::OwnProvider() const {
    return Social::Authentication::Active();
}

engine::Routine LeaderboardsUI::Run() {
    // The page goes with this component, so its handlers never outlive it.
    page.Element("Close", engine::UiKind::Button).onClick = [this] { Close(); };
    listView = &page.FirstList();
    engine::UiElement& loadingLabel = page.Element("Loading");
    // The glide is attached under the same condition that lets Update drive it.
    if (HandlesInput()) {
        scroll.Attach(*listView);
    } else {
        listView->onWheel = [](float) {};  // the kit's page does not scroll on the wheel
    }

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
    // Kept from this moment because PictureName needs to know how the own row was built, even if
    // the player logs in while the screen is open.
    ownRowIsAnonymous = !provider.IsLoggedIn();
    myScore->IsMe = true;
    myScore->Score = static_cast<float>(playerScore);

    scores.clear();
    // Set before the request goes out: an answer delivered straight away clears the flag, and
    // setting it afterwards would leave the wait below with nothing to end it.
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

    loadingLabel.visible = false;
    // The row count is fixed here, which works because scores is not changed again after the
    // answer. It is at least one, since an empty page receives the own row.
    listView->Bind(
        static_cast<int>(scores.size()), [this] { return rows.Make(); },
        [this](engine::UiElement& row, int index) { BindRow(row, index); });
    listView->ScrollToItem(scrollIndex);
    listView->Refresh();
    // Rows are shown as their pictures come, in order.
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // The copy of the shared pointer keeps the row alive for the condition while the routine
        // is suspended.
        std::shared_ptr<LeaderboardScore> row = scores[i];
        // The wait ends when the texture is there or the row has no address left to load from. A
        // slow row 0 therefore delays the refresh of row 1, even if row 1 has its texture already.
        co_await engine::While([row] { return !row->Texture && !row->PictureUrl.empty(); });
        listView->RefreshItem(static_cast<int>(i));
    }
    listView->Refresh();
}

void LeaderboardsUI::BindRow(engine::UiElement& element, int index) {
    // An index outside scores leaves the element untouched.
    if (index < 0 || static_cast<std::size_t>(index) >= scores.size()) return;
    const LeaderboardScore& row = *scores[static_cast<std::size_t>(index)];
    rows.Part(element, "Rank").text = std::to_string(row.Rank);
    rows.Part(element, "Name").text = row.Name;
    // A score without a fraction is printed as an integer: 1500 gives "1500". For 12.5 the cast
    // gives 12, which differs from the score, so the float itself is printed as "12.5".
    const auto whole = static_cast<long long>(row.Score);
    rows.Part(element, "Score").text =
        static_cast<float>(whole) == row.Score ? fmt::format("{}", whole) : fmt::format("{}", row.Score);
    engine::UiElement& picture = rows.Part(element, "Picture");
    if (row.Texture) {
        picture.picture = &pictures.For(*row.Texture, row.Sprite ? row.Sprite->sizePixels : engine::Vec2{});
    } else {
        picture.picture =
            engine::Engine::Current().GetAssets().FindPicture(PictureName(row, static_cast<std::size_t>(index)));
    }
    // The player's own row stands out; a row the template has no highlight for just goes without.
    if (engine::UiElement* highlight = element.Find("Highlight")) highlight->visible = row.IsMe;
}

void LeaderboardsUI::Close() {
    Click();
    GetObject().Destroy();
}

void LeaderboardsUI::Update() {
    if (!HandlesInput()) return;
    if (BackPressed()) {
        Close();
        // Leaves at once, so the list is not moved after the object has been told to go.
        return;
    }
    // listView stays null until Run has looked it up.
    if (listView != nullptr) scroll.Update(*listView);
}

// Returns a reference to one of the component's own strings, so it holds only while the component
// lives and those strings are unchanged. An address takes precedence, as its picture may still be
// coming.
const std::string& LeaderboardsUI::PictureName(const LeaderboardScore& row, std::size_t index) const {
    if (!row.PictureUrl.empty()) return loadingIcon;
    // Only the row built for a player who is not logged in has a picture of its own; any other row without
    // an address (a server row, or a logged-in player whose picture failed) takes an avatar.
    if (ownRowIsAnonymous && &row == myScore.get()) return defaultPicture;
    // Avatars repeat down the list by position: with six of them, index 8 gives 8 % 6 = 2, the
    // third avatar. The list must not be empty, as the remainder would then divide by zero.
    return avatars[index % avatars.size()];
}

}  // namespace Kelvora::Quillmere::Samples
