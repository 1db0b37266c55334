// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace gbw {

// A program run beside this one that takes requests on its standard input and answers on its
// standard output; what it says on its standard error is kept. Sockets join them, so a program
// that has ended gives an error instead of a signal.
class HelperProcess {
  public:
    HelperProcess() = default;
    ~HelperProcess(); // ends its input and waits for it to end
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // arguments: those after the program's own name. False when it cannot be started.
    bool start(const std::string& program, const std::vector<std::string>& arguments);
    // All of bytes to its input; false when it takes them no more.
    bool send(std::span<const std::uint8_t> bytes);
    // Reads its output into answer until whole(answer) holds, reading its standard error
    // meanwhile; false when its output ends first.
    bool receive(std::vector<std::uint8_t>& answer,
                 const std::function<bool(const std::vector<std::uint8_t>&)>& whole);
    // Ends its input and output and reads what is left of its standard error.
    void stop_talking();
    // Ends its input and waits for it to end.
    void finish();
    // What it has said on its standard error.
    const std::string& messages() const { return messages_; }

  private:
    int pid_ = -1;
    int input_ = -1, output_ = -1, errors_ = -1;
    std::string messages_;
};

// Whether path names a program this process may run.
bool is_program(const std::string& path);

// The folder this program was started from, with a slash at its end; empty when unknown.
std::string own_folder();

} // namespace gbw
