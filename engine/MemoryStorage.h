#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Platform.h"

namespace engine {

/// Storage in memory, for tests: each call can be made to fail, and the process can be made to die after
/// a number of calls, leaving the files as they were at that moment.
class MemoryStorage : public IStorage {
public:
    enum class Call : std::uint8_t { Read, Write, Sync, Rename, SyncFolder, Remove, Exists };

    /// The n-th call of this kind from now on (1: the next one) fails. It changes nothing, except that a
    /// failed Write leaves the first half of its bytes behind, as a full disk does.
    void FailNth(Call kind, int n);
    /// After this many more calls of any kind the process is gone: every later call fails and changes nothing.
    void StopAfter(int calls);
    /// A new process over the same files, all failures forgotten. With powerLost the machine went down as
    /// well: every file written since its last sync is left empty (renames are taken to be durable).
    void Restart(bool powerLost = false);
    /// Calls made since construction or the last Restart.
    int CallCount() const { return callCount; }

    std::optional<std::string> Read(std::string_view name) override;
    bool Write(std::string_view name, std::string_view bytes) override;
    bool Sync(std::string_view name) override;
    bool Rename(std::string_view from, std::string_view to) override;
    bool SyncFolder() override;
    bool Remove(std::string_view name) override;
    bool Exists(std::string_view name) override;

    /// The folder's contents, open to tests that plant or inspect files.
    std::map<std::string, std::string, std::less<>> files;

private:
    /// Counts the call; false when it is to fail.
    bool Allow(Call kind);

    std::map<Call, int> failCountdown;
    int stopCountdown = -1;  // -1: never
    int callCount = 0;
    std::set<std::string, std::less<>> unsynced;
};

}  // namespace engine
