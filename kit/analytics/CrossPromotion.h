#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Kelvora::Quillmere::Analytics {

/// A downloaded picture shown whole, pivot at its centre.
struct RuntimeSprite {
    engine::TextureId texture = engine::kWhiteTexture;
    engine::Rect uv{0, 0, 1, 1};
    engine::Vec2 sizePixels;
    engine::Vec2 pivot{0.5f, 0.5f};
};

/// One of the maker's other games, from the configuration's "promotion" list.
struct PromotedGame {
    /// Pictures larger than this, in bytes or pixels, are refused like a failed download.
    static constexpr std::size_t kMaxPictureBytes = 4u << 20;
    static constexpr int kMaxPicturePixels = 2048 * 2048;

    bool IsLoaded = false;
    int Id = 0;
    std::string Title;
    std::string IconUrl;
    std::string PromoImageUrl;
    std::string Url;
    std::string Bundle;
    std::string StoreId;
    bool Installed = false;
    std::optional<RuntimeSprite> Icon;
    std::optional<engine::TextureId> IconTexture;
    std::optional<RuntimeSprite> PromoImage;
    std::optional<engine::TextureId> PromoImageTexture;

    /// Downloads the icon and the promotional picture, one after the other.
    static engine::Task LoadImages(std::shared_ptr<PromotedGame> game);
};

/// Turns the configuration's promotion list into games with their pictures, once per run.
/// Lives on an object of its own, "CrossPromotion", kept across scene loads.
class CrossPromotion : public engine::Component {
public:
    /// The component; the first call makes its object and starts building the list.
    static CrossPromotion& Instance();

    /// The list has been built (also after an error).
    bool IsLoaded() const { return isLoaded; }
    /// Every game in configuration order, loaded or not; games are appended while the list is built.
    const std::vector<std::shared_ptr<PromotedGame>>& GetAllGames() const { return games; }
    /// A game picked at random from the whole list; null when it is empty.
    std::shared_ptr<PromotedGame> GetPromotedGame() const;
    /// A random loaded game not marked installed, else GetPromotedGame.
    std::shared_ptr<PromotedGame> GetNoneInstalledGame() const;

protected:
    void OnDestroy() override;

private:
    engine::Task Init();

    std::vector<std::shared_ptr<PromotedGame>> games;
    bool isLoaded = false;
};

/// Whether an address from the server may be opened: a web link (http, https) or a store link.
bool IsWebOrStoreLink(std::string_view url);
/// Opens a web or store link through the platform's shell; anything else is refused with a log line.
bool OpenLink(std::string_view url);

}  // namespace Kelvora::Quillmere::Analytics
