/*
 * Reads asset files below a root folder and works out where that folder lies for the running
 * program. ReadText answers nullopt for a refused path just as for a file that cannot be opened or
 * read.
 */
#include "host/FolderResources.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace host {

std::optional<std::string> FolderResources::ReadText(std::string_view path) {
    std::filesystem::path relative{std::string(path)};
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    // Compares whole path parts, so "a/../b" is refused while a file named "a..b" is allowed.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    std::ifstream file(root / relative, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file sets the fail bit on `text`, not on `file`, and so comes back as an empty
    // string.
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

std::filesystem::path ProgramAssetsFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc the answer is relative to the working directory.
    if (error) return "assets";
    // Beside the program in a build tree; under share/ when installed to a prefix.
    std::filesystem::path beside = program.parent_path() / "assets";
    std::filesystem::path installed = program.parent_path().parent_path() / "share" / "tumblegrove" / "assets";
    // For /usr/bin/game the second candidate is /usr/share/tumblegrove/assets. If neither is
    // found, the folder beside the program is returned, and reading from it then fails.
    if (!std::filesystem::exists(beside / "manifest.json", error) && std::filesystem::exists(installed, error)) {
        return installed;
    }
    return beside;
}

}  // namespace host
