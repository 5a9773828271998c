/*
 * Runs another program with its standard input and output on pipes held by the test, and gathers
 * what it writes into received_, from which lines are cut. send watches both pipes at once and
 * drains output while it writes, so neither side stalls on a full pipe. readLine, finish, kill and
 * the destructor all work on the same pid_ and pipe ends. finish closes the input first so the
 * program sees its input end, reads until the deadline, then reaps the program or kills it when it
 * has not ended.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so the program inherits the test's environment.
extern char **environ;

namespace tarvel::testing {

namespace {

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A deadline already passed gives 0, which makes poll return at once rather than wait.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for the process's end until the deadline: true once it has ended,
// with its exit status, or -1 when a signal ended it.
bool waitFor(pid_t pid, Clock::time_point deadline, int &exitStatus)
{
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        // waitpid gives 0 while the program still runs, so it is asked again every millisecond
        // until the deadline.
        if (done < 0 || msLeft(deadline) == 0)
            return false;
        ::usleep(1000);
    }
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string> &argv)
{
    // The test keeps one end of each pipe; the child's ends are closed here
    // once it has them, so that its end of output reaches the test.
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the pipe ends out of the program; only the copies that dup2 puts on its
    // standard input and output stay open there.
    if (::pipe2(toChild, O_CLOEXEC) != 0)
        return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // When spawning fails pid_ stays -1, so started() is false, though the pipe ends are still
    // kept.
    if (::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
    // A child that stops reading makes writes fail, not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0)
        kill();
    closeInput();
    if (output_ >= 0)
        ::close(output_);
}

bool ChildProcess::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        pollfd fds[2] = {{input_, POLLOUT, 0}, {output_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Output is drained even while writing, so a program blocked on a full output pipe can go
        // back to reading its input.
        if (fds[1].revents != 0)
            readSome(0);
        // An error or hang-up on the input pipe means the program has closed its end.
        if ((fds[0].revents & (POLLERR | POLLHUP)) != 0)
            return false;
        if ((fds[0].revents & POLLOUT) != 0) {
            const ssize_t written = ::write(input_, bytes.data(), std::min<std::size_t>(bytes.size(), 4096));
            if (written < 0 && errno != EINTR && errno != EAGAIN)
                return false;
            if (written > 0)
                bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    return true;
}

// Reads what has come; false at the end of its output or when nothing came
// within timeoutMs.
bool ChildProcess::readSome(int timeoutMs)
{
    pollfd fd{output_, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&fd, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return false;
    char block[4096];
    ssize_t got;
    do
        got = ::read(output_, block, sizeof block);
    while (got < 0 && errno == EINTR);
    if (got <= 0)
        return false;
    received_.append(block, static_cast<std::size_t>(got));
    return true;
}

std::optional<std::string> ChildProcess::readLine(int timeoutMs)
{
    // One deadline covers every partial read, so a line that arrives in pieces gets timeoutMs in
    // all, not per piece.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t newline;
    while ((newline = received_.find('\n')) == std::string::npos)
        if (!readSome(msLeft(deadline)))
            return std::nullopt;
    std::string line = received_.substr(0, newline);
    received_.erase(0, newline + 1);
    return line;
}

std::vector<std::string> ChildProcess::remainingLines()
{
    // Reads to the end of output with no time limit; a last piece without a line end stays in
    // received_ and is not returned.
    while (readSome(-1)) {
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t newline; (newline = received_.find('\n', start)) != std::string::npos; start = newline + 1)
        lines.push_back(received_.substr(start, newline - start));
    received_.erase(0, start);
    return lines;
}

void ChildProcess::closeInput()
{
    if (input_ >= 0)
        ::close(input_);
    // Resetting to -1 lets the destructor call this again after finish has already closed the
    // input.
    input_ = -1;
}

std::vector<std::string> ChildProcess::kill()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    return remainingLines();
}

std::vector<std::string> ChildProcess::finish(int timeoutMs, bool &endedWell)
{
    closeInput();
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Output is read before waiting, so a program that fills its pipe can still reach its end.
    while (readSome(msLeft(deadline))) {
    }
    int status = -1;
    if (!waitFor(pid_, deadline, status)) {
        endedWell = false;
        return kill(); // hung
    }
    pid_ = -1;
    endedWell = status == 0;
    return remainingLines();
}

std::string firstLineOf(const std::vector<std::string> &argv, int timeoutMs)
{
    ChildProcess child(argv);
    if (!child.started())
        return "(did not start)";
    bool endedWell = false;
    const std::vector<std::string> lines = child.finish(timeoutMs, endedWell);
    if (!endedWell)
        return "(failed)";
    // A program that wrote no complete line gives an empty string.
    return lines.empty() ? std::string() : lines.front();
}

} // namespace tarvel::testing
