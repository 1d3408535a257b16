#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::kitserver {

/// A sample picture that the server draws for one promoted game.
struct SamplePicture {
    enum class Kind { Icon, Promo };
    std::string path;  // where it is served, "/pictures/....png"
    Kind kind = Kind::Icon;
    std::string title;  // the game's title, written on the picture
    int colour = 0;     // the game's place in the list, which picks its colours
};

/// The server's readable settings file:
///   "apiKey"           the key every request must carry in "api_key"
///   "maxRequestBytes"  the largest request body accepted (default 64 KiB)
///   "latestBuild"      optional; sent as "version", so older builds learn of an update
///   "settings"         the configuration table, name to text, number or boolean
///   "promotion"        the promoted games; an "icon" or "image" under "/pictures/" is drawn and served here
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
