/*
 * Keeps files in a map and decides through Allow whether each storage call succeeds. Every
 * operation asks Allow once before touching the files, so failures and the stop point count calls
 * alike. Names written but not yet synced sit in unsynced, which Restart uses to pick the files a
 * power loss empties.
 */
#include "engine/MemoryStorage.h"

namespace engine {

void MemoryStorage::FailNth(Call kind, int n) {
    // A second call for the same kind replaces the countdown still running.
    failCountdown[kind] = n;
}

void MemoryStorage::StopAfter(int calls) {
    stopCountdown = calls;
}

void MemoryStorage::Restart(bool powerLost) {
    if (powerLost) {
        for (const auto& name : unsynced) {
            if (auto it = files.find(name); it != files.end()) it->second.clear();
        }
    }
    unsynced.clear();
    failCountdown.clear();
    stopCountdown = -1;
    callCount = 0;
}

bool MemoryStorage::Allow(Call kind) {
    ++callCount;
    // Tested before the per-kind countdown, which therefore stands still once the process is gone.
    // StopAfter(2) lets two calls by, going 2, 1, 0, and refuses the third.
    if (stopCountdown == 0) return false;
    if (stopCountdown > 0) --stopCountdown;
    auto it = failCountdown.find(kind);
    if (it == failCountdown.end()) return true;
    // With n = 3 the count goes to 2 and 1, which pass, then to 0, which fails and removes the
    // entry, so later calls work again.
    if (--it->second > 0) return true;
    failCountdown.erase(it);
    return false;
}

std::optional<std::string> MemoryStorage::Read(std::string_view name) {
    if (!Allow(Call::Read)) return std::nullopt;
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool MemoryStorage::Write(std::string_view name, std::string_view bytes) {
    // Read before Allow, which may bring the countdown from 1 to 0 in this very call. That call
    // still belongs to the living process and may leave half its bytes.
    bool stopped = stopCountdown == 0;
    if (!Allow(Call::Write)) {
        if (!stopped) {
            files[std::string(name)] = std::string(bytes.substr(0, bytes.size() / 2));
            unsynced.emplace(name);
        }
        return false;
    }
    files[std::string(name)] = std::string(bytes);
    unsynced.emplace(name);
    return true;
}

bool MemoryStorage::Sync(std::string_view name) {
    if (!Allow(Call::Sync) || !files.contains(name)) return false;
    if (auto it = unsynced.find(name); it != unsynced.end()) unsynced.erase(it);
    return true;
}

bool MemoryStorage::Rename(std::string_view from, std::string_view to) {
    if (!Allow(Call::Rename)) return false;
    auto it = files.find(from);
    if (it == files.end()) return false;
    // Taken out before the erase, so renaming a file to its own name keeps its contents.
    std::string bytes = std::move(it->second);
    files.erase(it);
    files[std::string(to)] = std::move(bytes);
    bool wasUnsynced = unsynced.erase(std::string(from)) > 0;
    if (wasUnsynced) {
        unsynced.emplace(to);
    } else {
        // The target's old bytes are gone, so their unsynced mark must go too, or a power loss
        // would empty the synced bytes that replaced them.
        unsynced.erase(std::string(to));
    }
    return true;
}

bool MemoryStorage::SyncFolder() {
    return Allow(Call::SyncFolder);
}

bool MemoryStorage::Remove(std::string_view name) {
    if (!Allow(Call::Remove)) return false;
    if (auto it = files.find(name); it != files.end()) files.erase(it);
    if (auto it = unsynced.find(name); it != unsynced.end()) unsynced.erase(it);
    // Removing a missing file also succeeds.
    return true;
}

bool MemoryStorage::Exists(std::string_view name) {
    return Allow(Call::Exists) && files.contains(name);
}

}  // namespace engine
