#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace tarvel::testing {

// Another program run beside the test, its standard input and output piped
// to the test, its standard error the test's own. Sending and reading never
// block each other: while a long request is sent, the answers that come are
// kept for later.
class ChildProcess {
public:
    // Starts argv[0] (looked up on the PATH) with the rest as its arguments.
    explicit ChildProcess(const std::vector<std::string> &argv);
    // Kills the program if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool started() const { return pid_ > 0; }

    // Sends the bytes to its standard input; false when it no longer reads.
    bool send(std::string_view bytes);
    // The next line of its output, without its line end, once it has come;
    // nothing when the output ends first or timeoutMs pass.
    std::optional<std::string> readLine(int timeoutMs);
    // SIGKILL, then every line that it had written.
    std::vector<std::string> kill();
    // No more input: every line that it writes until it ends, and whether it
    // ended with status 0 within timeoutMs.
    std::vector<std::string> finish(int timeoutMs, bool &endedWell);

private:
    bool readSome(int timeoutMs);
    std::vector<std::string> remainingLines();
    void closeInput();

    pid_t pid_ = -1;
    int input_ = -1;  // its standard input
    int output_ = -1; // its standard output
    std::string received_;
};

// Runs a program to its end: its first line of output, or a note of how it
// failed.
std::string firstLineOf(const std::vector<std::string> &argv, int timeoutMs);

} // namespace tarvel::testing
