/*
 * Turns the tab-separated level file into one entry per level number, each holding a checked
 * record or the reason it cannot load. Parse checks the header, then for each row the level
 * number, its order, the field count and, through ReadRecord, the fields and the map grid. A
 * problem in a row fails at most that row's level, while an empty file or a wrong header is kept
 * in `fileError` and fails them all. Find hands out a record only when neither the file nor the
 * entry has an error.
 */
#include "levels/LevelFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

#include "levels/MapCodes.h"
#include "levels/WholeNumber.h"

namespace levels {

namespace {

// This is the file's column order, and the indexes passed to RowReader are positions in it. The
// header check, the field count and the error messages use it too, so moving a name means
// renumbering ReadFields and ReadGrid.
constexpr std::array<std::string_view, 20> kFieldNames = {
    "number",
    "columnCount",
    "rowCount",
    "targetScore",
    "maxMoves",
    "seconds",
    "fruitCount",
    "scoreObjective",
    "vegetablesCount",
    "puzzleIndexNumber",
    "bombs",
    "boomExplosionDelay",
    "timeBonus",
    "hint",
    "levelDifficulty",
    "levelJuiceInterval",
    "LevelJugInterval",
    "levelTargetFish",
    "puzzleReplacement",
    "map",
};

constexpr std::array<std::string_view, 10> kReplacements = {"MysteryCrate", "Clam",     "Ghost", "Crab",  "StarFish",
                                                            "Empty",        "PuffFish", "Coral", "Witch", "Web"};

// Empty pieces are kept, so n separators give n + 1 parts: "3,,5" gives three, and an empty text
// gives one empty part. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

/// The codes the level maps may use.
bool IsCatalogueCode(int code) {
    auto in = [code](int low, int high) { return code >= low && code <= high; };
    // The gaps are refused: 6 to 9, 16 to 19, 24, 29, 39, 40 and 44 to 49, as is anything outside
    // 0 to 71.
    return in(0, 5) || in(10, 15) || in(20, 23) || in(25, 28) || in(30, 38) || in(41, 43) || in(50, 71);
}

/// Reads one row's fields; the first problem found is kept in `error`, naming the line and the field.
class RowReader {
public:
    RowReader(const std::vector<std::string_view>& fields, int lineNumber) : fields(fields), line(lineNumber) {}

    // Without a `fallback` an empty field is an error; with one, the fallback is stored without
    // passing through `allowed`. On failure `out` keeps its old value.
    bool Int(std::size_t index, int& out, std::optional<int> fallback, bool (*allowed)(int)) {
        const std::string_view text = fields[index];
        if (text.empty()) {
            if (!fallback) return Fail(index, "is required and empty");
            out = *fallback;
            return true;
        }
        std::optional<int> value = ParseWholeNumber(text);
        if (!value) return Fail(index, fmt::format("\"{}\" is not a whole number", text));
        if (!allowed(*value)) return Fail(index, fmt::format("{} is outside its allowed values", *value));
        out = *value;
        return true;
    }
    bool Flag(std::size_t index, bool& out) {
        int value = 0;
        if (!Int(index, value, 0, [](int v) { return v == 0 || v == 1; })) return false;
        out = value == 1;
        return true;
    }
    // Each call overwrites `error`; the first problem survives because the callers stop at the
    // first false.
    bool Fail(std::size_t index, std::string_view problem) {
        error = fmt::format("line {}, field {}: {}", line, kFieldNames[index], problem);
        return false;
    }

    std::string error;

private:
    const std::vector<std::string_view>& fields;
    int line;
};

bool ReadFields(RowReader& read, const std::vector<std::string_view>& f, LevelDefinition& d) {
    int seconds = -1;
    // The chain stops at the first bad field. Seconds go through a local int because the
    // definition holds a float; 90 is refused as no whole number of minutes, 120 passes.
    const bool ok =
        read.Int(0, d.number, std::nullopt, [](int v) { return v >= 0 && v <= 640; }) &&
        read.Int(1, d.columnCount, std::nullopt, [](int v) { return v >= 4 && v <= 10; }) &&
        read.Int(2, d.rowCount, std::nullopt, [](int v) { return v >= 4 && v <= 10; }) &&
        read.Int(3, d.targetScore, std::nullopt, [](int v) { return (v >= 1400 && v <= 73000) || v == 300000; }) &&
        read.Int(4, d.maxMoves, -1, [](int v) { return v == -1 || (v >= 8 && v <= 85); }) &&
        read.Int(5, seconds, -1, [](int v) { return v == -1 || (v >= 60 && v <= 600 && v % 60 == 0); }) &&
        read.Int(6, d.fruitCount, 6, [](int v) { return v >= 3 && v <= 6; }) && read.Flag(7, d.scoreObjective) &&
        read.Int(8, d.vegetablesCount, 0, [](int v) { return v >= 0 && v <= 10; }) &&
        read.Int(9, d.puzzleIndexNumber, -1, [](int v) { return v >= -1 && v <= 18; }) &&
        read.Int(10, d.bombs, 0, [](int v) { return v == 0 || (v >= 2 && v <= 65); }) &&
        read.Int(11, d.boomExplosionDelay, 7, [](int v) { return v >= 1 && v <= 24; }) &&
        read.Int(12, d.timeBonus, 0, [](int v) { return v == 0 || (v >= 15 && v <= 60); }) && read.Flag(13, d.hint) &&
        read.Int(14, d.levelDifficulty, 5, [](int v) { return v >= -9 && v <= 5; }) &&
        read.Int(15, d.levelJuiceInterval, -1, [](int v) { return v == -1 || (v >= 30 && v <= 50); }) &&
        read.Int(16, d.LevelJugInterval, -1, [](int v) { return v == -1 || (v >= 30 && v <= 50); }) &&
        read.Int(17, d.levelTargetFish, -1, [](int v) { return v == -1 || (v >= 2 && v <= 14); });
    if (!ok) return false;
    d.seconds = static_cast<float>(seconds);
    // Level 0 is the one level whose target lies outside the played range.
    if ((d.number == 0) != (d.targetScore == 300000))
        return read.Fail(3, fmt::format("{} is outside its allowed values", d.targetScore));
    d.puzzleReplacement = std::string(f[18]);
    if (!d.puzzleReplacement.empty() &&
        std::find(kReplacements.begin(), kReplacements.end(), d.puzzleReplacement) == kReplacements.end())
        return read.Fail(18, fmt::format("\"{}\" names no board object", d.puzzleReplacement));
    return true;
}

// Runs after ReadFields, since the size checks use the declared rowCount and columnCount. Rows
// stay in file order; loadLevel turns them, so the first one ends up at the top of the board.
bool ReadGrid(RowReader& read, std::string_view grid, LevelRecord& out) {
    const LevelDefinition& d = out.fields;
    if (grid.empty()) return read.Fail(19, "is required and empty");
    out.storedRows.clear();
    for (std::string_view rowText : Split(grid, '/')) {
        // The row is added before its codes are read, so the size in the message below is already
        // its number counted from 1.
        std::vector<int>& row = out.storedRows.emplace_back();
        for (std::string_view codeText : Split(rowText, ',')) {
            std::optional<int> code = ParseWholeNumber(codeText);
            // Codes beyond the declared size are checked too, so a bad one there also fails the
            // level.
            if (!code || !IsCatalogueCode(*code))
                return read.Fail(
                    19, fmt::format("row {} holds \"{}\", which is no map code", out.storedRows.size(), codeText));
            row.push_back(*code);
        }
    }
    // A stored grid may be larger than the declared size; only its top-left part is used.
    if (static_cast<int>(out.storedRows.size()) < d.rowCount)
        return read.Fail(19, fmt::format("{} rows for a board {} rows high", out.storedRows.size(), d.rowCount));
    // loadLevel reads storedRows[r][c] without checking bounds, so each used row needs at least
    // columnCount codes: for a board 8 wide, 9 codes pass and 7 fail.
    for (int r = 0; r < d.rowCount; ++r) {
        if (static_cast<int>(out.storedRows[r].size()) < d.columnCount)
            return read.Fail(19, fmt::format("row {} has {} codes for a board {} columns wide", r + 1,
                                             out.storedRows[r].size(), d.columnCount));
    }
    return true;
}

bool ReadRecord(const std::vector<std::string_view>& fields, int line, LevelRecord& out, std::string& error) {
    RowReader read(fields, line);
    const bool ok = ReadFields(read, fields, out.fields) && ReadGrid(read, fields[19], out);
    // Written only on failure: Parse takes an empty `error` as the sign of a good row.
    if (!ok) error = read.error;
    return ok;
}

}  // namespace

std::vector<std::string> LevelFile::Parse(std::string_view text) {
    // Nothing of an earlier text remains, so a record pointer that Find gave out before this no
    // longer holds its level.
    for (Entry& e : entries) e = Entry{};
    fileError.clear();
    std::vector<std::string> problems;

    std::vector<std::string_view> lines = Split(text, '\n');
    for (std::string_view& l : lines) {
        // A carriage return left in place would spoil the header comparison and stay in each row's
        // last field.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    }
    // Tested on `text`, because Split returns one empty line even for an empty text.
    if (text.empty()) {
        fileError = "the file is missing or empty";
        problems.push_back(fileError);
        return problems;
    }
    std::string header;
    for (std::string_view name : kFieldNames) header += (header.empty() ? "" : "\t") + std::string(name);
    if (lines.empty() || lines[0] != header) {
        fileError = "line 1: the header does not name the twenty fields in order";
        problems.push_back(fileError);
        return problems;
    }

    int lastNumber = -1;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        if (lines[i].empty()) continue;  // the final line feed
        const std::vector<std::string_view> fields = Split(lines[i], '\t');
        // The level a row belongs to is read first, so that a broken row fails that level alone.
        std::optional<int> number = ParseWholeNumber(fields[0]);
        if (!number || *number < 0 || *number >= kLevelCount) {
            problems.push_back(fmt::format("line {}, field number: \"{}\" is no level number", lineNumber, fields[0]));
            continue;
        }
        Entry& entry = entries[*number];
        // For rows 1, 3, 2, 3 level 2 fails as out of order and the second 3 is only listed,
        // leaving the first in force; lastNumber stays 3 through both.
        if (entry.present || *number <= lastNumber) {
            std::string problem = fmt::format(
                "line {}, field number: level {} comes after level {}; levels are in ascending order, each once",
                lineNumber, *number, lastNumber);
            problems.push_back(problem);
            // A repeat leaves the first row standing; a row out of order fails its level.
            if (!entry.present) {
                entry.present = true;
                entry.error = std::move(problem);
            }
            continue;
        }
        // Set before the fields are read, so a broken row still counts for the order.
        lastNumber = *number;
        entry.present = true;
        // ReadRecord indexes all twenty fields without checking, so the count is settled first.
        if (fields.size() != kFieldNames.size()) {
            entry.error =
                fmt::format("line {}: {} fields where there must be {}", lineNumber, fields.size(), kFieldNames.size());
        } else {
            ReadRecord(fields, lineNumber, entry.record, entry.error);
        }
        if (!entry.error.empty()) problems.push_back(entry.error);
    }
    return problems;
}

const LevelRecord* LevelFile::Find(int number, std::string& error) const {
    if (number < 0 || number >= kLevelCount) {
        error = fmt::format("level {} is out of range: levels are numbered 0 to {}", number, kLevelCount - 1);
        return nullptr;
    }
    // Asked before the entry, since after a file error every entry is blank and the message would
    // blame a missing row instead.
    if (!fileError.empty()) {
        error = fmt::format("level {} cannot load: {}, {}", number, kFileName, fileError);
        return nullptr;
    }
    const Entry& entry = entries[number];
    if (!entry.present) {
        error = fmt::format("level {} has no row in {}", number, kFileName);
        return nullptr;
    }
    if (!entry.error.empty()) {
        error = fmt::format("level {} is broken in {}, {}", number, kFileName, entry.error);
        return nullptr;
    }
    // Points into the entries, so it is good only until the next Parse and while this object
    // lives. `error` is left untouched on success.
    return &entry.record;
}

}  // namespace levels
