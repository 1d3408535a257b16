#include "host/Headless.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "host/BakedAssets.h"
#include "host/PictureHeader.h"

namespace host {

// The request itself is dropped; only its id is kept, so that Poll can answer it.
engine::WebRequestId OfflineWebClient::Start(engine::WebRequest) {
    pending.push_back(nextId);
    return nextId++;
}

std::optional<engine::WebResponse> OfflineWebClient::Poll(engine::WebRequestId id) {
    auto it = std::find(pending.begin(), pending.end(), id);
    if (it == pending.end()) return std::nullopt;
    // Each request is answered once: a second Poll for the same id, or one after Cancel, finds
    // nothing.
    pending.erase(it);
    engine::WebResponse response;
    response.error = "no network";
    return response;
}

void OfflineWebClient::Cancel(engine::WebRequestId id) {
    std::erase(pending, id);
}

/// Decodes a picture to tell the game whether it is one, and hands out an id that draws nothing.
class HeadlessHost::CheckingTextureFactory : public engine::ITextureFactory {
public:
    // Width and height are written only on success; empty or undecodable bytes leave them as they
    // were.
    std::optional<engine::TextureId> CreateFromEncoded(std::string_view bytes, int& width, int& height) override {
        if (bytes.empty()) return std::nullopt;
        SDL_Surface* surface = DecodePicture(bytes);
        if (surface == nullptr) return std::nullopt;
        width = surface->w;
        height = surface->h;
        SDL_FreeSurface(surface);
        return nextId++;
    }
    // Nothing to free, as the decoded surface is already gone when CreateFromEncoded returns.
    // Released ids are not handed out again.
    void Release(engine::TextureId) override {}

private:
    engine::TextureId nextId = 1u << 20;  // far past any page
};

HeadlessHost::HeadlessHost(HeadlessOptions optionsIn)
    : options(std::move(optionsIn)), resources(options.assetsFolder) {}

HeadlessHost::~HeadlessHost() {
    engine.reset();  // before the services it borrows
}

bool HeadlessHost::LoadAssets(std::string& error) {
    if (!LoadBakedAssets(resources, assets, fonts, error)) return false;
    // Set only on success, so Start tries again after a failed load.
    assetsLoaded = true;
    return true;
}

bool HeadlessHost::Start(std::string& error) {
    if (!assetsLoaded && !LoadAssets(error)) return false;
    // The choice of factory is made here, so a UseTextures call after Start does not reach the
    // platform already filled.
    if (options.textures == nullptr) checkingTextures = std::make_unique<CheckingTextureFactory>();

    platform.facts.platform = options.platform;
    platform.facts.deviceModel = "Headless";
    platform.facts.operatingSystem = "Headless";
    platform.facts.uniqueDeviceId = "00000000000000000000000000000000";
    platform.facts.screenWidth = options.windowWidth;
    platform.facts.screenHeight = options.windowHeight;
    platform.seed = options.seed;
    platform.clock = &clock;
    // Services from the options are borrowed, not owned, and have to outlive the engine.
    platform.storage = options.storage != nullptr ? options.storage : &memoryStorage;
    platform.resources = &resources;
    platform.web = options.web != nullptr ? options.web : &offline;
    platform.fonts = &fonts;
    platform.textures = options.textures != nullptr ? options.textures : checkingTextures.get();
    platform.audio = &audio;
    platform.shell = &shell;
    engine = std::make_unique<engine::Engine>(platform);
    return true;
}

void HeadlessHost::Step(const engine::InputEvents& events) {
    // The clock moves by the chosen amount whatever the real time: at 0.02 seconds a step, 50
    // steps make one virtual second.
    clock.Advance(options.secondsPerStep);
    engine->Step(events);
    ++steps;
}

void HeadlessHost::Run(const std::vector<engine::InputEvents>& script) {
    for (const engine::InputEvents& events : script) Step(events);
}

void HeadlessHost::Run(int count) {
    for (int i = 0; i < count; ++i) Step();
}

const engine::DrawList& HeadlessHost::Draw() {
    // The same list is filled on every call, so a reference from an earlier Draw shows the newer
    // picture.
    engine->Draw(drawList);
    return drawList;
}

}  // namespace host
