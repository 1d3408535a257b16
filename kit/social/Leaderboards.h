#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/social/SocialProvider.h"

namespace Kelvora::Quillmere::Social {

/// One row of a leaderboard page. Its picture downloads on its own after the row is handed out, so rows
/// are shared: the download keeps its row alive until it settles.
class LeaderboardScore {
public:
    LeaderboardScore() = default;
    ~LeaderboardScore();
    LeaderboardScore(const LeaderboardScore&) = delete;
    LeaderboardScore& operator=(const LeaderboardScore&) = delete;

    /// The picture has settled (arrived or failed), or there was none to fetch.
    bool IsReady = false;
    bool IsMe = false;
    /// Filled in by the screen that lists the row.
    int Rank = 0;
    std::string Name;
    float Score = 0;
    /// Empty when there is no picture, or once its download failed.
    std::string PictureUrl;
    std::optional<Sprite> Sprite;
    /// A downloaded texture belongs to the row and goes with it; one set from outside stays its owner's.
    std::optional<engine::TextureId> Texture;

    std::string ToString() const;
    /// Fetches `PictureUrl` into `Texture` and `Sprite`; a failure empties `PictureUrl`. Either way the row
    /// ends ready.
    static void LoadPicture(const std::shared_ptr<LeaderboardScore>& row);

private:
    bool ownsTexture = false;
};

/// Scores on the kit server's leaderboards.
class Leaderboards {
public:
    enum class TimeSpan : std::int32_t { Today = 0, Week = 1, Month = 2, Year = 3 };
    static std::string_view TimeSpanName(TimeSpan timeSpan);

    using Rows = std::vector<std::shared_ptr<LeaderboardScore>>;
    /// One page: its rows in the server's order, the server's neighbouring page starts, and the rank before
    /// the page's first row.
    using LeaderboardResult = std::function<void(Rows scores, int previous, int next, int rank)>;

    /// Fails at once for a provider that is not logged in. A reply the server refuses is a failure.
    static void SubmitScore(ISocialProvider& provider, std::int64_t score, std::string leaderboardApiKey,
                            OnComplete callback);
    /// Asks for a page from `startPosition` (-1: the page around the player's place). Calls back only on
    /// success; a failed or unreadable reply ends without a word.
    static void LoadScores(std::string leaderboardApiKey, int currentScore, int startPosition, int rowCount,
                           TimeSpan timeSpan, bool uniqueScores, LeaderboardResult callback);

    /// The scheme and host of the kit server: pictures it serves itself are not fetched.
    static std::string KitServerOrigin();
};

}  // namespace Kelvora::Quillmere::Social
