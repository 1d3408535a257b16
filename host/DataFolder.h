#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

struct DataFolder {
    std::filesystem::path path;
    std::string error;  // a sentence for the player when the folder cannot be used; empty when it can
    bool Ok() const { return error.empty(); }
};

/// Where the game keeps its data: the --data-dir option when given, else $XDG_DATA_HOME/tumblegrove, else
/// ~/.local/share/tumblegrove. The folder is created and tried with a write.
DataFolder ResolveDataFolder(std::string_view dataDirOption);

/// The same, with the environment handed in (null for an unset variable).
DataFolder ResolveDataFolder(std::string_view dataDirOption, const char* xdgDataHome, const char* home);

}  // namespace host
