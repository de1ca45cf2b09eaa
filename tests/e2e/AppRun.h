#pragma once
// Runs the executable as a user would, without a shell, with no display or sound card and no
// address beyond this machine; its console goes to a file the test reads.

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace e2e {

inline void headlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("KIV_HTTP_LOOPBACK_ONLY", "1", 1);
}

// The app's exit status (-1: it could not start); its output and errors go to `log`.
inline int runApp(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    std::string app = KIV_APP;
    argv.push_back(app.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, app.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same with its output dropped.
inline int runApp(const std::vector<std::string>& args) { return runApp(args, "/dev/null"); }

inline std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The console's error and exception lines.
inline std::vector<std::string> errorLines(const std::filesystem::path& log) {
    std::vector<std::string> errors;
    for (auto& line : linesOf(log))
        if (line.rfind("Error", 0) == 0 || line.rfind("Exception", 0) == 0) errors.push_back(line);
    return errors;
}

// The place of the first line holding `text` at or after `from`; -1 when none does.
inline int lineWith(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < int(lines.size()); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return -1;
}

} // namespace e2e
