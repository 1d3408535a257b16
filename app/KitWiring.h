#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "host/KitServer.h"
#include "host/StandIns/AdStandIns.h"
#include "host/StandIns/StandIns.h"

namespace app {

/// The kit's surroundings for one run: the stand-ins for its outside SDKs and its endpoint. With no endpoint
/// given at launch or in the build, the local kit server runs inside the game, so that the kit works out of
/// the box and nothing leaves the machine. Made before the engine and dropped after it.
class KitWiring {
public:
    /// Hands the SDKs to the kit and settles the endpoint; false with a sentence in `error` for an endpoint the
    /// kit may not speak to. A local server that cannot start is logged, and the game plays on without it.
    bool Start(engine::Engine& engine, const std::string& apiEndpoint, const std::filesystem::path& dataDir,
               std::string& error);

    /// The sample ad source behind the ad SDKs, once started; tests script its fills and answers.
    host::SampleAdSource* AdSource() { return adStandIns ? &adStandIns->source : nullptr; }
    /// The stand-ins for the kit's other SDKs, once started.
    host::StandIns* SdkStandIns() { return standIns.get(); }

private:
    std::unique_ptr<host::StandIns> standIns;
    std::unique_ptr<host::AdStandIns> adStandIns;
    std::unique_ptr<host::KitServer> server;
};

}  // namespace app
