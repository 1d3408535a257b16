/*
 * Opens or creates a lock file in the data folder and tries once to lock it exclusively. The
 * descriptor stays open only while the lock is held, so the destructor has nothing to close after
 * a failure.
 */
#include "host/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace host {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    std::filesystem::path path = folder / kFileName;
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        message = "Cannot open " + path.string() + ": " + std::strerror(errno) + ".";
        return;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of blocking the
    // start.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        outcome = Outcome::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        outcome = Outcome::TakenByAnother;
        message = "Tumblegrove is already running with the data folder " + folder.string() + ".";
    } else {
        message = "Cannot lock " + path.string() + ": " + std::strerror(errno) + ".";
    }
    ::close(std::exchange(fd, -1));
}

InstanceLock::~InstanceLock() {
    if (fd >= 0) ::close(fd);  // closing drops the lock
}

}  // namespace host
