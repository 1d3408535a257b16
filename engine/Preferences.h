#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Platform.h"

namespace engine {

/// The player's stored preferences: integers, floats and texts by key, kept in memory and written to
/// storage only by Save. On storage they are prefs.json, one flat JSON object.
///
/// Reading a key that holds another kind of value gives the caller's default, as does a missing key.
class Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kTemporaryName = "prefs.json.tmp";
    static constexpr std::string_view kLastGoodName = "prefs.last-good.json";

    /// Loads what storage holds; a damaged file is set aside and the last good copy used (see Load).
    explicit Preferences(IStorage& storage);

    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool HasKey(std::string_view key) const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    /// A float that is not finite has no JSON form; it is refused with a log line and the key keeps its value.
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every value to storage. False (with a log line) when a step failed; the values stay in
    /// memory, so a later Save can still succeed. Whenever it stops, the old or the new state loads.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// What prefs.json on storage is known to be.
    enum class MainFile : std::uint8_t { Absent, Good, Damaged };

    void Load();
    void Set(std::string_view key, Value value);
    /// Renames a damaged file to a name not yet taken, so it is kept for whoever wants to look at it.
    bool SetAside(std::string_view name, std::string_view reason);

    IStorage& storage;
    Values values;
    MainFile mainFile = MainFile::Absent;
    bool dirty = false;  // values differ from prefs.json
};

}  // namespace engine
