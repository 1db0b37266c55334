// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace gbw::test {

inline bool have_tmux() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

// What a shell command writes to its standard output.
inline std::string command_output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// What a terminal shows after a shell script has run in it, in the working directory: the lines of
// a detached tmux pane of its own, those that scrolled off first, without trailing blanks. Empty
// when the script did not end within a few seconds. With `colours`, each line carries the
// escape sequences of its colours and attributes (capture-pane -e).
inline std::vector<std::string> tmux_shows(const std::string& script, int width, int height,
                                           bool colours = false) {
    namespace fs = std::filesystem;
    static int panes = 0;
    const std::string name =
        "gbw_pane_" + std::to_string(::getpid()) + "_" + std::to_string(++panes);
    const fs::path dir = fs::temp_directory_path() / name;
    fs::create_directories(dir);
    const std::string end_mark = "@@" + name + "@@";
    std::ofstream(dir / "run.sh") << script << "\nprintf '\\n" << end_mark << "'\nexec sleep 600\n";
    const std::string tmux = "LC_ALL=C.UTF-8 tmux -u -L " + name + " -f /dev/null ";
    command_output(tmux + "new-session -d -x " + std::to_string(width) + " -y " +
                   std::to_string(height) + " \"cd '" + fs::current_path().string() + "' && sh '" +
                   (dir / "run.sh").string() + "'\" 2>&1");
    std::string shown;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (shown.find(end_mark) == std::string::npos &&
           std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        shown =
            command_output(tmux + "capture-pane -p " + (colours ? "-e " : "") + "-S - 2>/dev/null");
    }
    const std::string socket = command_output(tmux + "display -p '#{socket_path}' 2>/dev/null");
    command_output(tmux + "kill-server 2>/dev/null");
    std::error_code ignored;
    if (!socket.empty()) fs::remove(socket.substr(0, socket.find('\n')), ignored);
    fs::remove_all(dir, ignored);
    std::vector<std::string> lines;
    if (shown.find(end_mark) == std::string::npos) return lines;
    std::istringstream in(shown.substr(0, shown.find(end_mark)));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return lines;
}

} // namespace gbw::test
