#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UiPage.h"
#include "kit/samples/SampleSupport.h"
#include "kit/social/Leaderboards.h"

namespace Kelvora::Quillmere::Samples {

using Social::Leaderboards;
using Social::LeaderboardScore;

/// One page of the leaderboard as the screen lists it: the rows, the player's own among them, and the row to
/// scroll to.
struct PlacedPage {
    Leaderboards::Rows scores;
    int scrollIndex = 0;
};

/// Places the player's own row among the page's rows and numbers them from `rank` + 1. A row of the page that
/// is the player's own stands for it; otherwise the own row goes before the first row that does not score
/// more (on equal scores the player comes first), and is left out when every row scores more.
PlacedPage PlaceOwnRow(const Leaderboards::Rows& page, const std::shared_ptr<LeaderboardScore>& own, int rank);

/// One page of a leaderboard with the player's own row placed among the others, each row with its rank,
/// name, score and picture. This is the kit's page: the own row comes from the active provider with a fixed
/// score of 100, and it closes by its button alone, silently. A game's own screen derives from it.
///
/// The page is a UI document with a button "Close" and a list view whose rows come from `scoreTemplate`,
/// another document with the parts "Rank", "Name", "Score" and "Picture".
class LeaderboardsUI : public engine::Component {
public:
    static constexpr int kPageOrder = 4;

    std::string document = "ui/leaderboard.json";
    std::string scoreTemplate = "ui/leaderboard-row.json";
    /// Pictures of rows without one (at least one), of the logged-out player, and of a picture on its way.
    std::vector<std::string> avatars = {"avatars/1", "avatars/2", "avatars/3", "avatars/4", "avatars/5", "avatars/6"};
    std::string defaultPicture = "ui/window-icon";
    std::string loadingIcon = "ui/clock";

    const Leaderboards::Rows& Scores() const { return scores; }
    bool Loading() const { return loading; }
    int ScrollIndex() const { return scrollIndex; }
    /// The picture drawn for row `index` while it has no texture of its own.
    const std::string& PictureName(const LeaderboardScore& row, std::size_t index) const;
    void Close();
    const engine::UiPage& Page() const { return page; }
    const engine::UiRowTemplate& RowTemplate() const { return rows; }
    /// The list view's rows, bound once the page has come.
    engine::UiListView& ListView() { return *listView; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override { page.Show(true); }
    void OnDisable() override { page.Show(false); }
    void Update() override;

    struct Query {
        // The kit server hands out pages of at most two hundred rows and refuses a larger one outright.
        int rowCount = 200;
        Leaderboards::TimeSpan timeSpan = Leaderboards::TimeSpan::Month;
    };
    virtual Social::ISocialProvider& OwnProvider() const;
    virtual int PlayerScore() const { return 100; }
    virtual Query PageQuery() const { return {}; }
    virtual void Click() {}
    /// The game's screen closes on Escape and glides on the wheel; the kit's has no per-frame behaviour.
    virtual bool HandlesInput() const { return false; }

private:
    engine::Routine Run();
    void BindRow(engine::UiElement& row, int index);

    engine::UiPage page;
    engine::UiRowTemplate rows;
    engine::UiListView* listView = nullptr;
    TexturePictures pictures;
    Leaderboards::Rows scores;
    std::shared_ptr<LeaderboardScore> myScore;
    bool loading = true;
    bool ownRowIsAnonymous = false;
    int scrollIndex = 0;
    ListGlide scroll;
};

}  // namespace Kelvora::Quillmere::Samples
