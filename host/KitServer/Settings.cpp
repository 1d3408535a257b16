/*
 * Turns the text of the settings file into a checked Settings value and builds the authentication
 * reply from it. Parse stops at the first mistake, and it collects the local pictures named by the
 * promotion list only once that list has been copied in. AuthenticateReply relies on those checks:
 * it takes each promotion entry to be an object, and adds the origin to a copy, so the stored
 * settings stay the same from one reply to the next.
 */
#include "host/KitServer/Settings.h"

#include <algorithm>

namespace host::kitserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kLargestRequestBytes = std::size_t{16} << 20;
constexpr std::string_view kPicturesFolder = "/pictures/";

bool IsLocalPicture(const Json& value) {
    return value.is_string() && value.get_ref<const std::string&>().starts_with('/');
}

// The name after the folder may hold no further slash, so a path cannot lead into another folder.
// The folder has 10 characters and the ending 4, so "/pictures/.png" with 14 is refused for having
// no name, while "/pictures/a.png" with 15 passes.
bool IsPlainPicturePath(std::string_view path) {
    if (!path.starts_with(kPicturesFolder) || !path.ends_with(".png") || path.size() <= kPicturesFolder.size() + 4)
        return false;
    return std::all_of(path.begin() + kPicturesFolder.size(), path.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

/// The entries of a promotion list: an array's elements or an object's member values, as the client reads it.
std::vector<Json*> Entries(Json& promotion) {
    // The pointers lead into the promotion that was passed in, so it must outlive them and must
    // not gain or lose entries meanwhile. A null promotion gives an empty list.
    std::vector<Json*> entries;
    if (promotion.is_array() || promotion.is_object()) {
        for (auto& entry : promotion) entries.push_back(&entry);
    }
    return entries;
}

bool ReadPictures(Json& promotion, std::vector<SamplePicture>& pictures, std::string& error) {
    for (Json* entry : Entries(promotion)) {
        if (!entry->is_object()) {
            error = "every \"promotion\" entry must be an object";
            return false;
        }
        for (const char* member : {"icon", "image"}) {
            auto found = entry->find(member);
            if (found == entry->end() || !IsLocalPicture(*found)) continue;
            const auto& path = found->get_ref<const std::string&>();
            if (!IsPlainPicturePath(path)) {
                error = "a picture of this server must be a plain name under /pictures/ ending in .png, not " + path;
                return false;
            }
            // Games may share a picture; its path is listed once.
            bool taken = std::any_of(pictures.begin(), pictures.end(), [&](auto& p) { return p.path == path; });
            if (!taken) pictures.push_back({path});
        }
    }
    return true;
}

}  // namespace

std::optional<Settings> Settings::Parse(std::string_view text, std::string& error) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        error = std::string{"the settings file is not JSON: "} + e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the settings file must hold one JSON object";
        return std::nullopt;
    }

    Settings settings;
    // A missing key reads as null and so fails the same text check as a value of the wrong type.
    const Json& apiKey = root.value("apiKey", Json{});
    if (!apiKey.is_string() || apiKey.get_ref<const std::string&>().empty()) {
        error = "\"apiKey\" must be a text that is not empty";
        return std::nullopt;
    }
    settings.apiKey = apiKey.get<std::string>();

    if (auto found = root.find("maxRequestBytes"); found != root.end()) {
        // The parser stores a whole number without a minus sign as unsigned, so -1 and 1.5 both
        // fail the first test, before the value is read.
        if (!found->is_number_unsigned() || found->get<std::uint64_t>() == 0 ||
            found->get<std::uint64_t>() > kLargestRequestBytes) {
            error = "\"maxRequestBytes\" must be a whole number from 1 to " + std::to_string(kLargestRequestBytes);
            return std::nullopt;
        }
        settings.maxRequestBytes = found->get<std::size_t>();
    }
    if (auto found = root.find("latestBuild"); found != root.end()) {
        if (!found->is_number_integer()) {
            error = "\"latestBuild\" must be a whole number";
            return std::nullopt;
        }
        settings.latestBuild = found->get<std::int64_t>();
    }

    if (auto found = root.find("settings"); found != root.end()) {
        if (!found->is_object()) {
            error = "\"settings\" must be an object of names to values";
            return std::nullopt;
        }
        for (const auto& [name, value] : found->items()) {
            if (!value.is_string() && !value.is_number() && !value.is_boolean()) {
                error = "the setting \"" + name + "\" must be a text, a number or a boolean";
                return std::nullopt;
            }
        }
        settings.settings = *found;
    }

    for (auto [member, target] : {std::pair{"promotion", &settings.promotion}, {"waterfall", &settings.waterfall}}) {
        auto found = root.find(member);
        if (found == root.end()) continue;
        if (!found->is_array() && !found->is_object()) {
            error = std::string{"\""} + member + "\" must be an array or an object";
            return std::nullopt;
        }
        *target = *found;
    }
    if (!ReadPictures(settings.promotion, settings.pictures, error)) return std::nullopt;
    return settings;
}

std::string Settings::AuthenticateReply(std::int64_t userId, std::int64_t nowSeconds, std::string_view origin) const {
    Json reply = Json::object();
    reply["settings"] = settings;
    if (!promotion.is_null()) {
        // Works on a copy because the origin is given anew with each call. A picture path keeps
        // its leading slash, so the origin must come without a trailing one. Pictures that do not
        // start with a slash are sent as they stand.
        Json games = promotion;
        for (Json* entry : Entries(games)) {
            for (const char* member : {"icon", "image"}) {
                auto found = entry->find(member);
                if (found != entry->end() && IsLocalPicture(*found))
                    *found = std::string{origin} + found->get_ref<const std::string&>();
            }
        }
        reply["promotion"] = std::move(games);
    }
    if (!waterfall.is_null()) reply["w"] = waterfall;
    reply["id"] = userId;
    reply["time"] = nowSeconds;
    if (latestBuild) reply["version"] = *latestBuild;
    // Writes compact JSON. Bytes that are not valid UTF-8 are replaced, where the default handler
    // would throw.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace host::kitserver
