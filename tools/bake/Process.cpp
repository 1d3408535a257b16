/*
 * Starts a child program directly, gathers its standard output through a pipe if the caller wants
 * it, and reports how it ended. The order is fixed: build the argument array, spawn, drain the
 * pipe, then wait for the child. Draining comes before waiting because a child that fills the pipe
 * blocks on its write and would not exit.
 */
#include "tools/bake/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace bake {
namespace {

// The quotes only keep words apart for whoever reads the error message; the spawn itself uses the
// separate arguments.
std::string CommandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv) {
        if (!line.empty()) line += ' ';
        line += arg.find(' ') == std::string::npos ? arg : "'" + arg + "'";
    }
    return line;
}

}  // namespace

bool Run(const std::vector<std::string>& argv, std::string& error, std::string* output) {
    // These pointers borrow the strings in `argv`, which must hold at least the program's name.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        if (pipe(pipeEnds) != 0) {
            error = std::string("pipe: ") + std::strerror(errno);
            posix_spawn_file_actions_destroy(&actions);
            return false;
        }
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    pid_t child = 0;
    int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        // While the parent holds its own copy of the write end, read cannot report end of file and
        // the loop below would hang.
        close(pipeEnds[1]);
        if (spawned == 0) {
            char buffer[4096];
            ssize_t count = 0;
            while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
                if (count > 0) output->append(buffer, static_cast<size_t>(count));
            }
        }
        close(pipeEnds[0]);
    }
    // posix_spawnp returns its error number, and with no child started there is nothing to wait
    // for.
    if (spawned != 0) {
        error = CommandLine(argv) + ": " + std::strerror(spawned);
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = CommandLine(argv) + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = CommandLine(argv) + (WIFEXITED(status) ? " exited with status " + std::to_string(WEXITSTATUS(status))
                                                       : " was killed by signal " + std::to_string(WTERMSIG(status)));
        return false;
    }
    return true;
}

}  // namespace bake
