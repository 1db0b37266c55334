// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/file_text.hh"
#include "support/tmux_pane.hh"

// The program the including test runs, as its target defines it.
#ifndef GBW_PROGRAM
#error "GBW_PROGRAM names the program to run"
#endif

namespace gbw::test {

// The text without the blanks at its end, as a row of the terminal shows it.
inline std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The real program in a detached tmux session of its own, run by a shell that notes the
// terminal modes before and after it and then prints the program's exit status.
class TmuxProgram {
  public:
    // `environment` is the program's (SDL's audio driver, TERM); `setup` runs in the program's
    // own subshell just before it starts (limits, environment, files); `arguments` are its own.
    TmuxProgram(int width, int height, const std::string& environment = "SDL_AUDIODRIVER=dummy",
                const std::string& setup = "", const std::string& arguments = "") {
        static int sessions = 0;
        const std::string name =
            "gbw_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(++sessions);
        dir_ = std::filesystem::temp_directory_path() / name;
        // Left by an earlier process of the same number whose program outlived it.
        std::error_code stale;
        std::filesystem::remove_all(dir_, stale);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "tmux.conf") << "set -sg escape-time 10\n"
                                             "set -g default-terminal tmux-256color\n"
                                             "set -g status off\n";
        std::ofstream(dir_ / "run.sh") << "cd '" << dir_.string() << "'\n"
                                       << "stty -g > before\n"
                                       << "(ulimit -c 0\n"
                                       // The sanitizer build's reports, which the pane would lose.
                                       << "log='" << (dir_ / "sanitizer").string() << "'\n"
                                       << "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}"
                                          "log_path=$log\"\n"
                                       << "export UBSAN_OPTIONS=\"${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}"
                                          "print_stacktrace=1:log_path=$log\"\n"
                                       << setup << "\n"
                                       << "exec env LC_ALL=C.UTF-8 " << environment
                                       << " '" GBW_PROGRAM "' " << arguments << ")\n"
                                       << "echo \"exit=$?\"\n"
                                       << "stty -g > after\n"
                                       << "exec sleep 600\n";
        tmux_ =
            "LC_ALL=C.UTF-8 tmux -u -L " + name + " -f '" + (dir_ / "tmux.conf").string() + "' ";
        command_output(tmux_ + "new-session -d -x " + std::to_string(width) + " -y " +
                       std::to_string(height) + " \"sh '" + (dir_ / "run.sh").string() +
                       "'\" 2>&1");
        socket_ = format("#{socket_path}");
    }
    ~TmuxProgram() {
        const int pid = program_pid();
        command_output(tmux_ + "kill-server 2>/dev/null");
        // The hang-up makes a program with a design write its rescue file here: it ends first.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (pid > 0 && running(pid) && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::error_code ignored;
        if (!socket_.empty()) std::filesystem::remove(socket_, ignored);
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ignored))
            if (entry.path().filename().string().starts_with("sanitizer"))
                ADD_FAILURE() << "the program's sanitizer found:\n" << read_file(entry.path());
        std::filesystem::remove_all(dir_, ignored);
    }

    void keys(const std::string& arguments) { command_output(tmux_ + "send-keys " + arguments); }
    void command(const std::string& arguments) { command_output(tmux_ + arguments); }
    std::string output(const std::string& arguments) { return command_output(tmux_ + arguments); }
    std::string format(const std::string& f) {
        std::string out = command_output(tmux_ + "display -p '" + f + "'");
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    // With `colours`, each row carries the escape sequences of its colours and attributes.
    std::vector<std::string> screen(bool colours = false) {
        std::vector<std::string> rows;
        std::istringstream in(command_output(tmux_ + "capture-pane -p" + (colours ? " -e" : "")));
        for (std::string line; std::getline(in, line);)
            rows.push_back(line);
        return rows;
    }
    bool shows(const std::string& text) {
        for (const std::string& row : screen())
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
    std::string row(std::size_t r) {
        const auto rows = screen();
        return r < rows.size() ? rows[r] : std::string{};
    }
    bool wait_for(const std::function<bool()>& done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < give_up) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }
    bool wait_for_cursor(const std::string& x_comma_y) {
        return wait_for([&] { return format("#{cursor_x},#{cursor_y}") == x_comma_y; });
    }
    bool wait_for_text(const std::string& text) {
        return wait_for([&] { return shows(text); });
    }
    // Until row r, without its trailing blanks, is `text`.
    bool wait_for_row(std::size_t r, const std::string& text) {
        return wait_for([&] { return trimmed(row(r)) == text; });
    }
    // The program: the one child of the pane's shell.
    int program_pid() {
        const std::string shell = format("#{pane_pid}");
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string stat = read_file(entry.path() / "stat");
            const auto close = stat.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream fields(stat.substr(close + 2));
            std::string state, parent;
            fields >> state >> parent;
            if (parent == shell) return std::stoi(entry.path().filename().string());
        }
        return -1;
    }
    // Whether the process is there and not yet ended.
    static bool running(int pid) {
        const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
        const auto close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
    }
    const std::filesystem::path& dir() const { return dir_; }
    // The shell notes the modes after it has printed the exit status, so this waits for them.
    bool modes_restored() {
        wait_for([&] { return !read_file(dir_ / "after").empty(); });
        return read_file(dir_ / "before") == read_file(dir_ / "after");
    }
    // Alternate screen, cursor shown, cursor keys and keypad in normal mode.
    std::string pane_modes() {
        return format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}");
    }

  private:
    std::filesystem::path dir_;
    std::string tmux_;
    std::string socket_;
};

} // namespace gbw::test
