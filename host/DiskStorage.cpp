/*
 * Keeps named files in one folder through plain POSIX calls. Each method that takes a name first
 * turns it into a path with PathOf, and a refused name ends the call before the disk is touched.
 * Descriptors are held by a small owner that closes them on every return, and failures pass
 * through one logging helper that reads errno. Write, Sync, Rename and SyncFolder are separate
 * steps: to replace a file so that it survives a power cut, a caller writes a spare name, syncs
 * it, renames it over the old one and syncs the folder, in that order.
 */
#include "host/DiskStorage.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace host {

namespace {

/// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }
    /// Closes now; a late write error can surface here.
    bool Close() { return ::close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

// Returns false in every case, so that callers can end with `return Failed(...)` or `ok ||
// Failed(...)`. Call it straight after the failing call, since a later one may overwrite errno.
bool Failed(std::string_view what, const std::filesystem::path& path) {
    spdlog::error("Storage: {} {} failed: {}.", what, path.string(), std::strerror(errno));
    return false;
}

}  // namespace

bool DiskStorage::IsPlainName(std::string_view name) {
    // The NUL matters because open and its like stop at the first one: "save\0x" would reach the
    // file "save".
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> DiskStorage::PathOf(std::string_view name) const {
    if (!IsPlainName(name)) {
        spdlog::error("Storage: \"{}\" is no plain file name; refused.", name);
        return std::nullopt;
    }
    return folder / std::string(name);
}

std::optional<std::string> DiskStorage::Read(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return std::nullopt;
    FileDescriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        // A file that does not exist yet is an ordinary answer and is not logged; the caller sees
        // nullopt in both cases.
        if (errno != ENOENT) Failed("opening", *path);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        // Zero means end of file, so an empty file gives an empty string, which differs from the
        // nullopt of a failure.
        if (got == 0) return bytes;
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            Failed("reading", *path);
            return std::nullopt;
        }
    }
}

bool DiskStorage::Write(std::string_view name, std::string_view bytes) {
    auto path = PathOf(name);
    if (!path) return false;
    // O_TRUNC empties an existing file at once, so a failure further down leaves it short or
    // empty, not with its old content.
    FileDescriptor file(::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) return Failed("creating", *path);
    while (!bytes.empty()) {
        ssize_t put = ::write(file.Get(), bytes.data(), bytes.size());
        if (put > 0) {
            // A write may take only part of the bytes: if 4096 of 10000 go out, the view shrinks
            // to the remaining 5904 and the loop goes on. An interrupted call (EINTR) is tried
            // again with the view unchanged.
            bytes.remove_prefix(static_cast<std::size_t>(put));
        } else if (put == 0 || errno != EINTR) {
            // A write that returns 0 sets no errno, so one is supplied to keep the logged reason
            // from being a stale one.
            if (put == 0) errno = ENOSPC;
            return Failed("writing", *path);
        }
    }
    return file.Close() || Failed("closing", *path);
}

bool DiskStorage::Sync(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return false;
    FileDescriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) return Failed("opening", *path);
    return ::fsync(file.Get()) == 0 || Failed("syncing", *path);
}

bool DiskStorage::Rename(std::string_view from, std::string_view to) {
    auto fromPath = PathOf(from);
    auto toPath = PathOf(to);
    if (!fromPath || !toPath) return false;
    // rename replaces an existing target in one step, so a reader finds either the old file or the
    // new one.
    return ::rename(fromPath->c_str(), toPath->c_str()) == 0 || Failed("renaming", *fromPath);
}

bool DiskStorage::SyncFolder() {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0) return Failed("opening", folder);
    // Syncing a file does not cover its directory entry; a new or renamed name reaches the disk
    // with this.
    return ::fsync(directory.Get()) == 0 || Failed("syncing", folder);
}

bool DiskStorage::Remove(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return false;
    // A file that is already gone counts as removed, so calling this twice succeeds both times.
    return ::unlink(path->c_str()) == 0 || errno == ENOENT || Failed("removing", *path);
}

bool DiskStorage::Exists(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return false;
    struct stat facts{};
    // lstat looks at a link itself, so a link whose target is missing still counts as taken.
    return ::lstat(path->c_str(), &facts) == 0 || errno != ENOENT;
}

}  // namespace host
