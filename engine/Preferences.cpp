#include "engine/Preferences.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Json.h"

// How the file survives kills, full disks and damage.
//
// Save writes prefs.json.tmp and syncs it, renames the current prefs.json (known good, since it was loaded
// or written by us) to prefs.last-good.json, renames the temporary to prefs.json and syncs the folder.
// Renames are atomic, so at any moment storage holds either the new prefs.json, or no prefs.json and the
// previous state in prefs.last-good.json. Load takes prefs.json, and when it is missing or damaged falls
// back on prefs.last-good.json. The temporary is never read: whether it is whole cannot be told for sure.
//
// A damaged file (unreadable, no JSON object, or a value that is no integer, float or text) is renamed to
// prefs.damaged-N.json with the first free N and never written or removed afterwards.
namespace engine {

namespace {

std::optional<Json> Parse(std::string_view text, std::string& reason) {
    JsonParse parse = ParseJson(text);
    if (!parse.Ok()) {
        reason = "it is no JSON (" + parse.error + ")";
        return std::nullopt;
    }
    if (!parse.value.is_object()) {
        reason = "it is no JSON object";
        return std::nullopt;
    }
    return std::move(parse.value);
}

std::optional<int> AsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

/// A float as the double with the fewest digits that reads back as the same float, so the file says 0.1
/// rather than 0.10000000149011612.
double ShortestDouble(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

}  // namespace

Preferences::Preferences(IStorage& storage) : storage(storage) {
    Load();
}

void Preferences::Load() {
    // Returns the values of a file, or empty when it is missing or damaged (and then set aside).
    auto loadFile = [this](std::string_view name, MainFile& state) -> std::optional<Values> {
        std::optional<std::string> text = storage.Read(name);
        if (!text) {
            if (!storage.Exists(name)) {
                state = MainFile::Absent;
                return std::nullopt;
            }
            state = SetAside(name, "it cannot be read") ? MainFile::Absent : MainFile::Damaged;
            return std::nullopt;
        }
        std::string reason;
        Values loaded;
        if (std::optional<Json> object = Parse(*text, reason)) {
            for (const auto& [key, value] : object->items()) {
                if (std::optional<int> number = AsInt(value)) {
                    loaded.emplace(key, *number);
                } else if (value.is_number_float() &&
                           std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
                    loaded.emplace(key, static_cast<float>(value.get<double>()));
                } else if (value.is_string()) {
                    loaded.emplace(key, value.get<std::string>());
                } else {
                    reason = "\"" + key + "\" holds " + DumpJson(value).substr(0, 40) +
                             ", which is no integer, float or text";
                    break;
                }
            }
        }
        if (reason.empty()) {
            state = MainFile::Good;
            return loaded;
        }
        state = SetAside(name, reason) ? MainFile::Absent : MainFile::Damaged;
        return std::nullopt;
    };

    if (std::optional<Values> loaded = loadFile(kFileName, mainFile)) {
        values = std::move(*loaded);
        return;
    }
    MainFile lastGood = MainFile::Absent;
    if (std::optional<Values> loaded = loadFile(kLastGoodName, lastGood)) {
        spdlog::warn("Preferences: using the last good copy, {}.", kLastGoodName);
        values = std::move(*loaded);
        dirty = true;  // so that the next save writes prefs.json again
    }
}

bool Preferences::SetAside(std::string_view name, std::string_view reason) {
    // Bounded so that a storage that claims every name exists cannot hold the game up.
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = "prefs.damaged-" + std::to_string(n) + ".json";
        if (storage.Exists(aside)) continue;
        if (storage.Rename(name, aside)) {
            spdlog::error("Preferences: {} is damaged ({}); it was kept as {}.", name, reason, aside);
            return true;
        }
        break;
    }
    spdlog::error("Preferences: {} is damaged ({}) and could not be set aside; it is left alone.", name, reason);
    return false;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values.find(key);
    const std::string* text = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? *text : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values.find(key);
    const int* number = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return number ? *number : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values.find(key);
    const float* number = it == values.end() ? nullptr : std::get_if<float>(&it->second);
    return number ? *number : fallback;
}

bool Preferences::HasKey(std::string_view key) const {
    return values.contains(key);
}

void Preferences::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        spdlog::error("Preferences: {} cannot be stored under \"{}\"; the key keeps its value.", value, key);
        return;
    }
    Set(key, value);
}

void Preferences::Set(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty = true;
}

void Preferences::DeleteKey(std::string_view key) {
    if (auto it = values.find(key); it != values.end()) {
        values.erase(it);
        dirty = true;
    }
}

void Preferences::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

bool Preferences::Save() {
    if (!dirty && mainFile == MainFile::Good) return true;

    Json object = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            object[key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            object[key] = ShortestDouble(*real);
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    std::string text = DumpJson(object, 2);

    auto fail = [](std::string_view step) {
        spdlog::error("Preferences were not saved: {} failed. They stay in memory for the next save.", step);
        return false;
    };
    // A damaged prefs.json that could not be set aside at load is never written over.
    if (mainFile == MainFile::Damaged) {
        if (!SetAside(kFileName, "it was found damaged at start")) return fail("setting aside the damaged file");
        mainFile = MainFile::Absent;
    }
    if (!storage.Write(kTemporaryName, text)) return fail("writing the temporary file");
    if (!storage.Sync(kTemporaryName)) return fail("syncing the temporary file");
    if (mainFile == MainFile::Good) {
        // A prefs.json that someone else removed must not block every later save.
        if (!storage.Rename(kFileName, kLastGoodName) && storage.Exists(kFileName)) {
            return fail("keeping the last good copy");
        }
        mainFile = MainFile::Absent;
    }
    if (!storage.Rename(kTemporaryName, kFileName)) return fail("renaming the temporary file");
    mainFile = MainFile::Good;
    if (!storage.SyncFolder()) return fail("syncing the folder");
    dirty = false;
    return true;
}

}  // namespace engine
