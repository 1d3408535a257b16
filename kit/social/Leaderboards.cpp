#include "kit/social/Leaderboards.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "kit/QuillmereSettings.h"
#include "kit/analytics/KitWeb.h"

namespace Kelvora::Quillmere::Social {

namespace {

constexpr double kPollSeconds = 0.05;

bool IsEmptyText(const engine::Json* member) {
    return member && member->is_string() && member->get<std::string>().empty();
}

/// A member as a 32-bit integer: a number, or a text holding one; anything else reads as 0.
int IntOf(const engine::Json* member) {
    if (!member) return 0;
    double value = 0;
    if (member->is_number()) {
        value = member->get<double>();
    } else if (member->is_string()) {
        const std::string& text = member->get_ref<const std::string&>();
        long long parsed = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (error != std::errc{} || end != text.data() + text.size()) return 0;
        value = static_cast<double>(parsed);
    } else {
        return 0;
    }
    if (!std::isfinite(value) || value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

/// A scalar member's text: a string as it is, another scalar in its JSON form.
std::string TextOf(const engine::Json& member) {
    if (member.is_string()) return member.get<std::string>();
    if (member.is_structured()) throw std::invalid_argument("a text member holds an object");
    return engine::DumpJson(member);
}

float ScoreOf(const engine::Json& member) {
    if (member.is_number()) return member.get<float>();
    if (member.is_string()) {
        const std::string& text = member.get_ref<const std::string&>();
        float value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc{} && end == text.data() + text.size()) return value;
    }
    throw std::invalid_argument("a score is not a number");
}

bool Present(const engine::Json& entry, std::string_view name) {
    const engine::Json* member = engine::FindMember(entry, name);
    return member && !member->is_null();
}

engine::Task DownloadPicture(std::shared_ptr<LeaderboardScore> row, std::string url) {
    engine::WebCall call = Analytics::GetPicture(std::move(url));
    co_await engine::Until([&call] { return call.IsDone(); }, kPollSeconds);
    std::optional<engine::TextureId> texture = call.Succeeded() ? call.TakePicture() : std::nullopt;
    if (texture) {
        row->Texture = texture;
        Sprite sprite;
        sprite.texture = *texture;
        sprite.sizePixels = {static_cast<float>(call.PictureWidth()), static_cast<float>(call.PictureHeight())};
        row->Sprite = sprite;
    } else {
        row->PictureUrl.clear();
    }
    row->IsReady = true;
}

engine::Task Submit(engine::FormFields fields, OnComplete callback) {
    engine::WebCall call =
        Analytics::PostToKit(Setting::QuillmereSettings::Instance().AppId(), "/submitscore", std::move(fields));
    co_await engine::Until([&call] { return call.IsDone(); }, kPollSeconds);
    bool ok = call.Succeeded();
    if (ok) {
        // A reply that refuses the score is a failure, though it came with a success status.
        engine::JsonParse parsed = engine::ParseJson(Analytics::SucceededBody(call));
        if (const engine::Json* result = parsed.Ok() ? engine::FindMember(parsed.value, "result") : nullptr) {
            ok = result->is_string() && result->get<std::string>() == "ok";
        }
    }
    call = {};
    if (callback) callback(ok);
}

engine::Task QueryPage(engine::FormFields fields, Leaderboards::LeaderboardResult callback) {
    engine::WebCall call =
        Analytics::PostToKit(Setting::QuillmereSettings::Instance().AppId(), "/scores", std::move(fields));
    co_await engine::Until([&call] { return call.IsDone(); }, kPollSeconds);
    if (!call.Succeeded()) co_return;
    std::string body = Analytics::SucceededBody(call);
    call = {};
    try {
        engine::JsonParse parsed = engine::ParseJson(body);
        if (!parsed.Ok()) co_return;
        const engine::Json& reply = parsed.value;
        const engine::Json* result = engine::FindMember(reply, "result");
        if (!result || !result->is_string() || result->get<std::string>() != "ok") co_return;
        const engine::Json* scores = engine::FindMember(reply, "scores");
        if (!scores || scores->is_null()) co_return;
        if (IsEmptyText(engine::FindMember(reply, "next")) || IsEmptyText(engine::FindMember(reply, "previous")))
            co_return;
        int next = IntOf(engine::FindMember(reply, "next"));
        int previous = IntOf(engine::FindMember(reply, "previous"));
        int rank = IntOf(engine::FindMember(reply, "rank"));
        const engine::Json* myIdMember = engine::FindMember(reply, "my_id");
        std::string myId = myIdMember && !myIdMember->is_null() ? TextOf(*myIdMember) : std::string();
        if (!scores->is_array()) throw std::invalid_argument("the scores are not a list");

        std::string ownOrigin = Leaderboards::KitServerOrigin();
        Leaderboards::Rows rows;
        for (std::size_t index = 0; index < scores->size(); ++index) {
            const engine::Json& entry = (*scores)[index];
            if (!Present(entry, "name") || !Present(entry, "score") || !Present(entry, "picture")) {
                spdlog::info("Leaderboard entry {} has no name, score or picture; it is skipped.", index);
                continue;
            }
            // One entry that cannot be read costs that row only, not the page.
            auto row = std::make_shared<LeaderboardScore>();
            try {
                row->Name = TextOf(entry["name"]);
                row->Score = ScoreOf(entry["score"]);
                row->PictureUrl = TextOf(entry["picture"]);
                const engine::Json* userId = engine::FindMember(entry, "userId");
                row->IsMe = !myId.empty() && userId && !userId->is_null() && TextOf(*userId) == myId;
            } catch (const std::exception& error) {
                spdlog::info("Leaderboard entry {} cannot be read ({}); it is skipped.", index, error.what());
                continue;
            }
            if (!ownOrigin.empty() && row->PictureUrl.starts_with(ownOrigin)) row->PictureUrl.clear();
            LeaderboardScore::LoadPicture(row);
            rows.push_back(std::move(row));
        }
        if (callback) callback(std::move(rows), previous, next, rank);
    } catch (...) {  // NOLINT(bugprone-empty-catch): an unreadable page, or a callback that threw, ends quietly
    }
}

}  // namespace

LeaderboardScore::~LeaderboardScore() {
    if (!ownsTexture || !Texture || !engine::Engine::Exists()) return;
    if (engine::ITextureFactory* factory = engine::Engine::Current().GetPlatform().textures) factory->Release(*Texture);
}

std::string LeaderboardScore::ToString() const {
    return fmt::format("{} [{}] => {}", Name, Score, PictureUrl);
}

void LeaderboardScore::LoadPicture(const std::shared_ptr<LeaderboardScore>& row) {
    if (row->PictureUrl.empty()) {
        row->IsReady = true;
        return;
    }
    row->ownsTexture = true;
    DownloadPicture(row, row->PictureUrl);
}

std::string_view Leaderboards::TimeSpanName(TimeSpan timeSpan) {
    switch (timeSpan) {
        case TimeSpan::Today:
            return "today";
        case TimeSpan::Week:
            return "week";
        case TimeSpan::Month:
            return "month";
        case TimeSpan::Year:
            break;
    }
    return "year";
}

std::string Leaderboards::KitServerOrigin() {
    std::string endPoint = Setting::QuillmereSettings::ApiEndPoint();
    std::size_t scheme = endPoint.find("://");
    if (scheme == std::string::npos) return {};
    std::size_t path = endPoint.find('/', scheme + 3);
    return endPoint.substr(0, path);
}

void Leaderboards::SubmitScore(ISocialProvider& provider, std::int64_t score, std::string leaderboardApiKey,
                               OnComplete callback) {
    if (!provider.IsLoggedIn()) {
        if (callback) callback(false);
        return;
    }
    engine::FormFields fields{{"leaderboard", std::move(leaderboardApiKey)},
                              {"network", std::string(ProviderName(provider.Network()))},
                              {"token", provider.Token()},
                              {"user_id", provider.UserId()},
                              {"name", provider.Name()},
                              {"picture", provider.PictureUrl()},
                              {"score", std::to_string(score)}};
    Submit(std::move(fields), std::move(callback));
}

void Leaderboards::LoadScores(std::string leaderboardApiKey, int currentScore, int startPosition, int rowCount,
                              TimeSpan timeSpan, bool uniqueScores, LeaderboardResult callback) {
    engine::FormFields fields{{"leaderboard", std::move(leaderboardApiKey)},
                              {"start", std::to_string(startPosition)},
                              {"count", std::to_string(rowCount)},
                              {"time_span", std::string(TimeSpanName(timeSpan))},
                              {"current_score", std::to_string(currentScore)}};
    if (uniqueScores) fields.emplace_back("unique", "yes");
    QueryPage(std::move(fields), std::move(callback));
}

}  // namespace Kelvora::Quillmere::Social
