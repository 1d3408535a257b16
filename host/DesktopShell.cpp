/*
 * Hands a link to the desktop's handler in a separate process, so that the caller waits neither
 * for the handler nor for its result. The text check runs before anything is logged as opened or
 * forked, and a failed first fork is only logged.
 */
#include "host/DesktopShell.h"

#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace host {

bool IsSafeUrlArgument(std::string_view url) {
    if (url.empty() || url.front() == '-') return false;
    for (char c : url) {
        // Through a signed char a UTF-8 byte such as 0xC3 would be negative and fall below 0x20;
        // as unsigned it is 195 and passes.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

void DesktopShell::OpenUrl(std::string_view url) {
    if (!IsSafeUrlArgument(url)) {
        spdlog::warn("Refused to open a link that is empty or not a plain address");
        return;
    }
    // The view need not end in a NUL, and execvp wants a writable, terminated string, so the copy
    // is made before the fork.
    std::string argument(url);
    spdlog::info("Opening {}", argument);
    // Forked twice so that the handler is nobody's child here and leaves no zombie behind.
    pid_t child = fork();
    if (child < 0) {
        spdlog::error("Could not start the link handler");
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            char program[] = "xdg-open";
            char* argv[] = {program, argument.data(), nullptr};
            execvp(program, argv);
            // Reached only when execvp fails. _exit skips the exit handlers and the buffered
            // output that the fork copied from the host.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Collects the middle process, which exits at once, so this wait is short however long the
    // handler runs.
    waitpid(child, &status, 0);
}

}  // namespace host
