// Reads arbitrary rows as the level file: a broken row must fail its own level and nothing else.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "levels/LevelFile.h"

namespace {
std::string header;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The shipped file's header line, so that the fuzzed text is read as rows.
    std::ifstream shipped(TG_SOURCE_DIR "/levels/level-definitions.tsv");
    std::getline(shipped, header);
    header += '\n';
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = header;
    text.append(reinterpret_cast<const char*>(data), size);
    levels::LevelFile file;
    file.Parse(text);
    std::string error;
    for (int number = 0; number < levels::LevelFile::kLevelCount; ++number) {
        if (const levels::LevelRecord* record = file.Find(number, error)) {
            // A stored grid may be larger than the board; the board's part must be there.
            const int rows = record->fields.rowCount;
            const int columns = record->fields.columnCount;
            if (rows < 0 || columns < 0 || static_cast<int>(record->storedRows.size()) < rows) __builtin_trap();
            for (int r = 0; r < rows; ++r) {
                if (static_cast<int>(record->storedRows[r].size()) < columns) __builtin_trap();
            }
        }
    }
    return 0;
}
