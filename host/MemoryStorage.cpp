/*
 * Keeps named files as strings in one ordered map whose transparent comparison looks names up
 * without building a string. Read hands out a copy, so later writes do not change it.
 */
#include "host/MemoryStorage.h"

namespace host {

std::optional<std::string> MemoryStorage::Read(std::string_view name) {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool MemoryStorage::Write(std::string_view name, std::string_view bytes) {
    files.insert_or_assign(std::string(name), std::string(bytes));
    return true;
}

bool MemoryStorage::Sync(std::string_view name) {
    return files.find(name) != files.end();
}

// Replaces a file already named `to`. The bytes are moved out before the erase, which invalidates
// `it`.
bool MemoryStorage::Rename(std::string_view from, std::string_view to) {
    auto it = files.find(from);
    if (it == files.end()) return false;
    std::string bytes = std::move(it->second);
    files.erase(it);
    files.insert_or_assign(std::string(to), std::move(bytes));
    return true;
}

bool MemoryStorage::Remove(std::string_view name) {
    auto it = files.find(name);
    if (it == files.end()) return false;
    files.erase(it);
    return true;
}

bool MemoryStorage::Exists(std::string_view name) {
    return files.find(name) != files.end();
}

}  // namespace host
