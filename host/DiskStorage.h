#pragma once

#include <filesystem>

#include "engine/Platform.h"

namespace host {

/// The data folder on disk. Names are plain file names: one with a "/", a NUL, or that is "." or "..",
/// is refused, so stored or downloaded text can never reach outside the folder. Failures are logged
/// with the system's reason.
class DiskStorage : public engine::IStorage {
public:
    explicit DiskStorage(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::optional<std::string> Read(std::string_view name) override;
    bool Write(std::string_view name, std::string_view bytes) override;
    bool Sync(std::string_view name) override;
    bool Rename(std::string_view from, std::string_view to) override;
    bool SyncFolder() override;
    bool Remove(std::string_view name) override;
    /// True also when the file cannot be looked at, so that nothing is written over it in the belief
    /// that the name is free.
    bool Exists(std::string_view name) override;

    static bool IsPlainName(std::string_view name);

private:
    /// The path of a plain name; empty (and logged) for any other.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    std::filesystem::path folder;
};

}  // namespace host
