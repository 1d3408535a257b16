#include "host/FolderResources.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace host {

std::optional<std::string> FolderResources::ReadText(std::string_view path) {
    std::filesystem::path relative{std::string(path)};
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    std::ifstream file(root / relative, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

std::filesystem::path ProgramAssetsFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "assets";
    return program.parent_path() / "assets";
}

}  // namespace host
