#include "kit/analytics/KitWeb.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "kit/QuillmereSettings.h"
#include "kit/device/Device.h"

namespace Kelvora::Quillmere::Analytics {

bool IsAcceptableEndPoint(std::string_view endPoint) {
    if (endPoint.starts_with("https://")) return endPoint.size() > 8;
    constexpr std::string_view kHttp = "http://";
    if (!endPoint.starts_with(kHttp)) return false;
    std::string_view rest = endPoint.substr(kHttp.size());
    for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
        if (rest.starts_with(host) &&
            (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/')) {
            return true;
        }
    }
    return false;
}

engine::WebCall PostToKit(long long id, std::string_view path, engine::FormFields fields) {
    std::string endPoint = Setting::QuillmereSettings::ApiEndPoint();
    if (!IsAcceptableEndPoint(endPoint)) {
        spdlog::error("The kit's endpoint \"{}\" is neither https nor this machine; nothing is sent.", endPoint);
        return {};
    }
    engine::FormFields all;
    all.reserve(fields.size() + 2);
    all.emplace_back("api_key", Setting::QuillmereSettings::Instance().ApiKey());
    all.emplace_back("identifier", Device::DeviceManager::Device().Id());
    for (auto& field : fields) all.push_back(std::move(field));
    return engine::Engine::Current().Web().PostForm(endPoint + std::to_string(id) + std::string(path), std::move(all));
}

std::string SucceededBody(const engine::WebCall& call) {
    if (!call.Succeeded() || call.Text().size() > kMaxKitReplyBytes) return {};
    return call.Text();
}

}  // namespace Kelvora::Quillmere::Analytics
