/*
 * Keeps the SDK pointer in a service slot of one engine, so the getter finds only what was handed
 * to the engine now running.
 */
#include "kit/social/SocialNetworkSdk.h"

#include "engine/Engine.h"

namespace Kelvora::Quillmere::Social {

namespace {
struct SocialNetworkSlot {
    ISocialNetworkSdk* sdk = nullptr;
};
}  // namespace

void UseSocialNetworkSdk(engine::Engine& engine, ISocialNetworkSdk* sdk) {
    engine.Service<SocialNetworkSlot>().sdk = sdk;
}

ISocialNetworkSdk* CurrentSocialNetworkSdk() {
    return engine::Engine::Current().Service<SocialNetworkSlot>().sdk;
}

}  // namespace Kelvora::Quillmere::Social
