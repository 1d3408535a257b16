/*
 * Reads a list of promoted games from the remote configuration, downloads their pictures, and
 * picks one to advertise. Init runs as a coroutine on an object that survives scene loads: it
 * waits for the configuration, parses the entries and adds each game once its downloads have
 * ended, so the list grows while loading and isLoaded marks the end. The component owns the
 * textures of the listed games and releases them in OnDestroy. The link functions decide
 * separately which addresses may be handed to the platform's shell.
 */
#include "kit/analytics/CrossPromotion.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "kit/analytics/KitWeb.h"
#include "kit/analytics/RemoteConfig.h"

namespace Kelvora::Quillmere::Analytics {

namespace {

constexpr double kPollSeconds = 0.05;

struct CrossPromotionSlot {
    engine::Ref<CrossPromotion> instance;
};

// Falls back to 0 when there is no usable id. The text "42" gives 42, while "42a" gives 0 because
// the whole text must be a number; a numeric 3000000000 also gives 0, being outside the 32-bit
// range.
int IdOf(const engine::Json& entry) {
    const engine::Json* id = engine::FindMember(entry, "id");
    if (!id) return 0;
    if (id->is_string()) {
        // A number written as text reads as that number.
        std::string text = id->get<std::string>();
        char* end = nullptr;
        long value = std::strtol(text.c_str(), &end, 10);
        return end != text.c_str() && *end == '\0' && value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value)
                                                                                               : 0;
    }
    std::int64_t value = engine::GetInt(entry, "id", 0);
    return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : 0;
}

/// A member as text: strings as they are, other scalars in their JSON form, anything else "".
std::string TextOf(const engine::Json& entry, std::string_view name) {
    const engine::Json* member = engine::FindMember(entry, name);
    if (!member || member->is_null() || member->is_structured()) return {};
    return member->is_string() ? member->get<std::string>() : engine::DumpJson(*member);
}

/// Downloads one picture; a texture the caller owns, or nothing.
engine::Task DownloadPicture(std::string url, std::shared_ptr<std::optional<RuntimeSprite>> into) {
    // The call lives in the coroutine's frame, so the polling lambda may refer to it across the
    // waits. The address is taken by value for the same reason: the caller's string need not last.
    engine::WebCall call = Analytics::GetPicture(url);
    co_await engine::Until([&call] { return call.IsDone(); }, kPollSeconds);
    std::optional<engine::TextureId> texture = call.TakePicture();
    if (!texture) {
        if (!call.Error().empty()) spdlog::info("A promoted game's picture did not download: {}", call.Error());
        co_return;
    }
    // Widened before multiplying: 65536 x 65536 is 4294967296 pixels, which would not fit in 32
    // bits and could slip under the limit.
    long long pixels = static_cast<long long>(call.PictureWidth()) * call.PictureHeight();
    if (call.Text().size() > PromotedGame::kMaxPictureBytes || pixels > PromotedGame::kMaxPicturePixels) {
        spdlog::info("A promoted game's picture is too large ({} x {}); it is left out.", call.PictureWidth(),
                     call.PictureHeight());
        // TakePicture has already handed the texture over, so a rejected picture must be released
        // here; the caller sees only an empty result.
        if (engine::ITextureFactory* factory = engine::Engine::Current().GetPlatform().textures) {
            factory->Release(*texture);
        }
        co_return;
    }
    RuntimeSprite sprite;
    sprite.texture = *texture;
    sprite.sizePixels = {static_cast<float>(call.PictureWidth()), static_cast<float>(call.PictureHeight())};
    *into = sprite;
}

void Release(const std::optional<engine::TextureId>& texture) {
    engine::ITextureFactory* factory = engine::Engine::Current().GetPlatform().textures;
    if (texture && factory) factory->Release(*texture);
}

}  // namespace

// The pictures load one after the other, and either may fail without stopping the other. IsLoaded
// needs both, so a game with an icon but no promo image keeps its icon yet stays not loaded.
engine::Task PromotedGame::LoadImages(std::shared_ptr<PromotedGame> game) {
    auto icon = std::make_shared<std::optional<RuntimeSprite>>();
    auto promo = std::make_shared<std::optional<RuntimeSprite>>();
    if (!game->IconUrl.empty()) co_await DownloadPicture(game->IconUrl, icon);
    if (*icon) {
        game->Icon = *icon;
        game->IconTexture = (*icon)->texture;
    }
    if (!game->PromoImageUrl.empty()) co_await DownloadPicture(game->PromoImageUrl, promo);
    if (*promo) {
        game->PromoImage = *promo;
        game->PromoImageTexture = (*promo)->texture;
    }
    game->IsLoaded = icon->has_value() && promo->has_value();
}

CrossPromotion& CrossPromotion::Instance() {
    CrossPromotionSlot& slot = engine::Engine::Current().Service<CrossPromotionSlot>();
    // The reference comes back empty once the component is destroyed, and a new one is then
    // created.
    if (CrossPromotion* existing = slot.instance.Get()) return *existing;
    engine::Object& object = engine::Engine::Current().Objects().Create("CrossPromotion");
    object.KeepAcrossLoads();
    CrossPromotion& promotion = object.Add<CrossPromotion>();
    // Recorded before Init starts, so a call to Instance from there finds this component. The
    // caller gets it back while its list may still be empty.
    slot.instance = engine::Ref<CrossPromotion>(promotion);
    promotion.Init();
    return promotion;
}

engine::Task CrossPromotion::Init() {
    engine::Ref<CrossPromotion> self(this);
    co_await engine::Until([] { return RemoteConfig::Instance().IsLoaded(); }, kPollSeconds);
    // The component may have been destroyed during the wait, so no member is touched before this
    // test.
    if (!self) co_return;
    std::string text = RemoteConfig::Instance().GetString("promotion", "");
    games.clear();
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!text.empty() && !parsed.Ok()) {
        spdlog::info("Error in parsing the cross promotion...");
    } else if (parsed.value.is_structured()) {
        // An array of entries, or an object whose member values are entries.
        std::vector<engine::Json> entries;
        for (const engine::Json& child : parsed.value) entries.push_back(child);
        for (const engine::Json& entry : entries) {
            if (!entry.is_object()) {
                spdlog::info("Error in parsing the cross promotion...");
                // A value that is not an object ends the reading: in a list of game, number, game,
                // the first is kept and the last is never reached.
                break;
            }
            auto game = std::make_shared<PromotedGame>();
            game->Id = IdOf(entry);
            game->Title = TextOf(entry, "title");
            game->IconUrl = TextOf(entry, "icon");
            game->PromoImageUrl = TextOf(entry, "image");
            game->Url = TextOf(entry, "url");
            game->Bundle = TextOf(entry, "bundle");
            game->StoreId = TextOf(entry, "store_id");
            game->Installed = TextOf(entry, "installed") == "yes";
            // Without a link or an icon the game is skipped and reading goes on. A missing promo
            // image does not exclude it.
            if (game->Url.empty() || game->IconUrl.empty()) continue;
            co_await PromotedGame::LoadImages(game);
            // This game is not in the list yet, so OnDestroy could not release its textures; they
            // are released here before leaving.
            if (!self) {
                Release(game->IconTexture);
                Release(game->PromoImageTexture);
                co_return;
            }
            games.push_back(std::move(game));
        }
    }
    // Reached after a parse error or an empty list too, so it means that loading has ended, not
    // that there are games.
    isLoaded = true;
}

std::shared_ptr<PromotedGame> CrossPromotion::GetPromotedGame() const {
    // The empty list is handled first because the random index needs a bound of at least 1.
    if (games.empty()) return nullptr;
    return games[static_cast<std::size_t>(engine::Engine::Current().Random().Below(static_cast<int>(games.size())))];
}

std::shared_ptr<PromotedGame> CrossPromotion::GetNoneInstalledGame() const {
    // Shuffles a copy, so the stored order stays as configured. With three games, i takes 3 and
    // then 2, each time swapping the last open place with a random one at or before it.
    std::vector<std::shared_ptr<PromotedGame>> order = games;
    // A Fisher-Yates shuffle on the game's own randomness.
    for (std::size_t i = order.size(); i > 1; --i) {
        auto j = static_cast<std::size_t>(engine::Engine::Current().Random().Below(static_cast<int>(i)));
        std::swap(order[i - 1], order[j]);
    }
    for (const auto& game : order) {
        if (game->IsLoaded && !game->Installed) return game;
    }
    // When no game is both complete and not installed, any listed game will do, even an installed
    // one; the result is null only if the list is empty.
    return GetPromotedGame();
}

// Games handed out earlier may outlive this component through their shared pointers, but their
// textures do not; holders must stop drawing them by then.
void CrossPromotion::OnDestroy() {
    for (const auto& game : games) {
        Release(game->IconTexture);
        Release(game->PromoImageTexture);
    }
}

bool IsWebOrStoreLink(std::string_view url) {
    std::string lower{url.substr(0, 16)};
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool known = false;
    for (std::string_view scheme : {"https://", "http://", "market://", "amzn://", "appmarket://", "itms-apps://"}) {
        known = known || (lower.starts_with(scheme) && url.size() > scheme.size());
    }
    // Spaces, control characters and DEL are refused anywhere in the address. The unsigned type
    // matters: as negative values, bytes above 0x7f would fall under the 0x20 limit and be refused
    // too.
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    return known && clean;
}

bool OpenLink(std::string_view url) {
    engine::IShell* shell = engine::Engine::Current().GetPlatform().shell;
    if (!IsWebOrStoreLink(url)) {
        spdlog::info("An address that is neither a web nor a store link is not opened.");
        return false;
    }
    if (shell) shell->OpenUrl(url);
    // True means that the address was passed to the shell, not that a page opened; on a platform
    // without a shell the answer is false.
    return shell != nullptr;
}

}  // namespace Kelvora::Quillmere::Analytics
