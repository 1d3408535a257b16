/*
 * Keeps the SDK pointers handed in by the host as a service of one engine; UseSdks fills the slot
 * and CurrentSdks reads the running engine's.
 */
#include "kit/Sdk.h"

#include "engine/Engine.h"

namespace Kelvora::Quillmere {

namespace {
struct SdkSlot {
    Sdks sdks;
};
}  // namespace

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
        // Also catches numbers outside the enumeration.
        default:
            return "Unknown";
    }
}

void UseSdks(engine::Engine& engine, Sdks sdks) {
    engine.Service<SdkSlot>().sdks = sdks;
}

const Sdks& CurrentSdks() {
    return engine::Engine::Current().Service<SdkSlot>().sdks;
}

}  // namespace Kelvora::Quillmere
