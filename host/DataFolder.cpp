/*
 * Picks the data folder from the option, then XDG_DATA_HOME, then HOME, creates it and proves it
 * writable with a short-lived file. The first source that is usable decides: if its folder fails,
 * the next one is not tried, and the error goes back in the result.
 */
#include "host/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace host {

DataFolder ResolveDataFolder(std::string_view dataDirOption) {
    return ResolveDataFolder(dataDirOption, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

DataFolder ResolveDataFolder(std::string_view dataDirOption, const char* xdgDataHome, const char* home) {
    DataFolder result;
    if (!dataDirOption.empty()) {
        result.path = std::filesystem::path(dataDirOption);
    } else if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        // A relative XDG_DATA_HOME is invalid by the standard and is ignored.
        result.path = std::filesystem::path(xdgDataHome) / "tumblegrove";
    } else if (home && *home) {
        // An empty HOME counts as unset; otherwise the path would come out relative to the working
        // directory.
        result.path = std::filesystem::path(home) / ".local" / "share" / "tumblegrove";
    } else {
        result.error = "No data folder: neither XDG_DATA_HOME nor HOME is set. Use --data-dir DIR.";
        return result;
    }

    std::error_code failure;
    // A folder that already exists is no failure here.
    std::filesystem::create_directories(result.path, failure);
    if (failure) {
        result.error = "The data folder " + result.path.string() + " cannot be created: " + failure.message() + ".";
        return result;
    }
    // Permission bits do not tell the whole story (read-only mounts, root), so a file is made and removed.
    std::filesystem::path probe = result.path / ".write-test";
    // O_CREAT without O_EXCL accepts a probe left behind by an interrupted run.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        result.error = "The data folder " + result.path.string() + " cannot be written: " + std::strerror(errno) + ".";
        return result;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return result;
}

}  // namespace host
