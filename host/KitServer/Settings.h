#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::kitserver {

/// A sample picture of a promoted game, baked beside the programs and served as it is.
struct SamplePicture {
    std::string path;  // where it is served, "/pictures/<name>.png"; the file is <name>.png in the pictures folder
};

/// The server's readable settings file:
///   "apiKey"           the key every request must carry in "api_key"
///   "maxRequestBytes"  the largest request body accepted (default 64 KiB)
///   "latestBuild"      optional; sent as "version", so older builds learn of an update
///   "settings"         the configuration table, name to text, number or boolean
///   "promotion"        the promoted games; an "icon" or "image" under "/pictures/" is served here
///   "waterfall"        the ad waterfall, sent as "w"; member order is priority, so order is kept throughout
struct Settings {
    std::string apiKey;
    std::size_t maxRequestBytes = 64 * 1024;
    std::optional<std::int64_t> latestBuild;
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    nlohmann::ordered_json promotion;  // null when the file has none
    nlohmann::ordered_json waterfall;  // null when the file has none
    std::vector<SamplePicture> pictures;

    /// Reads the settings file's text; on a mistake returns nothing and names it in `error`.
    static std::optional<Settings> Parse(std::string_view text, std::string& error);

    /// The "/authenticate" reply for a device, with this server's picture paths made into addresses under
    /// `origin` ("http://127.0.0.1:port").
    std::string AuthenticateReply(std::int64_t userId, std::int64_t nowSeconds, std::string_view origin) const;
};

}  // namespace host::kitserver
