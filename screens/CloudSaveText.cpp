/*
 * Turns progress into one line of text and back. Writing walks the levels in order and copies
 * their stored records; reading first parses the whole text into checked items and only then
 * touches the progress. Applying follows a fixed order: save what is in memory, write the items to
 * the preferences, reload the progress from them, then save the store.
 */
#include "screens/CloudSaveText.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "levels/WholeNumber.h"

namespace Menu {

namespace {

// The preference key has a hyphen ("level-7"), while the cloud text names the same level without
// one ("level7").
std::string RecordKey(int level) {
    return fmt::format("level-{}", level);
}

/// The text after the first ":" up to the next one (or the end); none without a ":".
std::optional<std::string_view> Value(std::string_view item) {
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view rest = item.substr(colon + 1);
    return rest.substr(0, rest.find(':'));
}

/// A record as the progress store writes it: level, score, seconds and stars, naming `level`, 0 to 3 stars.
bool IsRecordOf(std::string_view record, int level) {
    // For level 5, "5,1200,40,3" passes; "6,1200,40,3" names another level, "5,1200,40" is a field
    // short and "5,1200,40,4" has too many stars. Score and seconds need only be whole numbers.
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = record.find(',', start);
        std::optional<int> part = levels::ParseWholeNumber(record.substr(start, comma - start));
        if (!part) return false;
        parts.push_back(*part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts.size() == 4 && parts[0] == level && parts[3] >= 0 && parts[3] <= 3;
}

struct Item {
    int level = 0;  // 0: the rubies
    int rubies = 0;
    std::string record;
};

std::vector<Item> ValidItems(std::string_view text) {
    std::vector<Item> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        // A last piece without ";" ends at the end of the text. The start then moves past the
        // size, which stops the loop.
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        const std::optional<std::string_view> value = Value(piece);
        if (!value) continue;
        if (piece.starts_with("ruby")) {
            if (std::optional<int> rubies = levels::ParseWholeNumber(*value)) items.push_back({0, *rubies, {}});
        } else if (piece.starts_with("level")) {
            // Takes the digits between "level" and the colon: in "level12:" the colon is at 7, so
            // two characters are read. Value has already made sure that there is a colon.
            const std::string_view number = piece.substr(5, piece.find(':') - 5);
            const std::optional<int> level = levels::ParseWholeNumber(number);
            if (!level || *level < 1 || *level > levels::LevelFactory::MaxLevels) continue;
            if (!IsRecordOf(*value, *level)) continue;
            items.push_back({*level, 0, std::string(*value)});
        }
    }
    return items;
}

}  // namespace

std::string WriteCloudText(const levels::LevelFactory& progress, const engine::Preferences& prefs) {
    std::string text = fmt::format("ruby:{};", progress.RubyCount);
    for (int level = 1; level <= levels::LevelFactory::MaxLevels; ++level) {
        if (progress.GetLevelResult(level).stars < 1) continue;
        // A level without a stored record gives "levelN:;", which ValidItems skips when the text
        // is read back.
        text += fmt::format("level{}:{};", level, prefs.GetString(RecordKey(level), ""));
    }
    return text;
}

bool ApplyCloudText(std::string_view text, levels::LevelFactory& progress, engine::Preferences& prefs) {
    // Everything is checked before the first write, so a refused text leaves both the progress and
    // the preferences as they were.
    const std::vector<Item> items = ValidItems(text);
    if (items.empty()) {
        spdlog::warn("The cloud text holds no progress; nothing is changed");
        return false;
    }
    // What lives only in memory (the free-ruby timer, a ruby not yet stored) is written first, so that the
    // reload below keeps it.
    progress.SaveData();
    int highest = 0;
    for (const Item& item : items) {
        if (item.level == 0) {
            if (item.rubies > progress.RubyCount) {
                // The count in memory is raised as well as the stored one, so a later ruby item is
                // compared with the new value and the highest wins. For a repeated level the last
                // record wins.
                progress.RubyCount = item.rubies;
                prefs.SetInt("ruby", item.rubies);
            }
            continue;
        }
        prefs.SetString(RecordKey(item.level), item.record);
        highest = std::max(highest, item.level);
    }
    // With records for levels 1 to 7 this stores 8. It has to be written before the reload, as the
    // records are.
    prefs.SetInt("levels", highest + 1);
    progress.LoadGameData();
    prefs.Save();
    return true;
}

}  // namespace Menu
