#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Platform.h"

namespace host {

/// A data folder that lives in memory, for headless runs that must not touch the disk. Writes land at once;
/// a test that wants a step to fail wraps it.
class MemoryStorage : public engine::IStorage {
public:
    std::optional<std::string> Read(std::string_view name) override;
    bool Write(std::string_view name, std::string_view bytes) override;
    bool Sync(std::string_view name) override;
    bool Rename(std::string_view from, std::string_view to) override;
    bool SyncFolder() override { return true; }
    bool Remove(std::string_view name) override;
    bool Exists(std::string_view name) override;

private:
    std::map<std::string, std::string, std::less<>> files;
};

}  // namespace host
