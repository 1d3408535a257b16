/*
 * Builds the kit's web requests and decides which endpoints may receive them. PostToKit checks the
 * configured endpoint before it gathers the API key and device id, so neither is put into a
 * request to an address that is refused. Callers poll the returned call themselves and can read
 * its body through SucceededBody.
 */
#include "kit/analytics/KitWeb.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "kit/QuillmereSettings.h"
#include "kit/device/Device.h"

namespace Kelvora::Quillmere::Analytics {

namespace {

// Four dotted decimal numbers of 0 to 255, the first 127: the whole loopback block.
bool IsLoopbackAddress(std::string_view host) {
    int parts = 0;
    while (true) {
        std::size_t end = host.find('.');
        std::string_view part = host.substr(0, end);
        // At most three digits keeps the value at 999 or less, so the sum below can't overflow.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char digit : part) {
            if (digit < '0' || digit > '9') return false;
            value = value * 10 + (digit - '0');
        }
        if (value > 255 || (parts == 0 && value != 127)) return false;
        ++parts;
        if (end == std::string_view::npos) return parts == 4;
        host.remove_prefix(end + 1);
    }
}

}  // namespace

bool IsAcceptableEndPoint(std::string_view endPoint) {
    if (endPoint.starts_with("https://")) return endPoint.size() > 8;
    constexpr std::string_view kHttp = "http://";
    if (!endPoint.starts_with(kHttp)) return false;
    std::string_view authority = endPoint.substr(kHttp.size());
    // Cutting at the first of these keeps a "localhost" in the path or query from being taken for
    // the host.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User info would move the real host to after the '@'.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    // An IPv6 address has colons of its own, so the port is looked for only after the bracket:
    // "[::1]:8080" gives "[::1]".
    if (host.starts_with('[')) {
        std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        std::string_view afterHost = host.substr(close + 1);
        if (!afterHost.empty() && !afterHost.starts_with(':')) return false;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return host == "localhost" || host == "[::1]" || IsLoopbackAddress(host);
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
    // The id follows the endpoint with nothing between, so the endpoint must bring its own closing
    // slash: one ending in "/api/", id 7 and "/authenticate" make "/api/7/authenticate".
    return engine::Engine::Current().Web().PostForm(endPoint + std::to_string(id) + std::string(path), std::move(all),
                                                    Setting::QuillmereSettings::RequestTimeoutSeconds());
}

engine::WebCall GetPicture(std::string url) {
    return engine::Engine::Current().Web().GetPicture(std::move(url),
                                                      Setting::QuillmereSettings::RequestTimeoutSeconds());
}

std::string SucceededBody(const engine::WebCall& call) {
    // A failed call, an oversized body and an empty body all look alike to the caller.
    if (!call.Succeeded() || call.Text().size() > kMaxKitReplyBytes) return {};
    return call.Text();
}

}  // namespace Kelvora::Quillmere::Analytics
