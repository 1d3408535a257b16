#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Platform.h"

namespace host {

/// The baked game data in a folder (assets/ beside the program). Paths are relative and stay inside it.
class FolderResources : public engine::IResources {
public:
    explicit FolderResources(std::filesystem::path root) : root(std::move(root)) {}
    std::optional<std::string> ReadText(std::string_view path) override;
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};

/// The assets folder beside the running program, or under ../share/tumblegrove/ when it is installed.
std::filesystem::path ProgramAssetsFolder();

}  // namespace host
