#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

/// Keeps a second copy of the game off the same data folder: the first copy holds an exclusive lock on a
/// file in it for as long as this object lives. The system drops the lock when the process dies, however.
class InstanceLock {
public:
    enum class Outcome : std::uint8_t { Held, TakenByAnother, Failed };

    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome GetOutcome() const { return outcome; }
    /// What to tell the player when the lock is not held.
    const std::string& Message() const { return message; }

    static constexpr const char* kFileName = "instance.lock";

private:
    int fd = -1;
    Outcome outcome = Outcome::Failed;
    std::string message;
};

}  // namespace host
