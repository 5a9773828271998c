// A second Tarvel instance for the tests: it uses the current user's store
// (whatever XDG_CONFIG_HOME says) and answers on standard output, one line per
// operation: "ok", "text:<the text>" or "error:<the error text>".
//
//   read NAME DEFAULT            one readString
//   write NAME TEXT              one writeString
//   write-limited BYTES NAME TEXT
//                                one writeString in a process that may not
//                                write files larger than BYTES (a full disk)
//   write-many PREFIX COUNT      after one line on standard input (the start
//                                signal), COUNT times: "PREFIX i" = "i", then
//                                "PREFIX" = "i"
//   hold-lock PATH               opens the file for reading and takes its
//                                write lock without waiting, as another user
//                                who wants to stop the owner's writes would
//   serve                        reads lines "w\tNAME\tTEXT", "r\tNAME" or "t"
//                                from standard input and answers each at once
//                                ("t": "time:<monotonic clock in ns>", a clock
//                                that every process on the machine shares)

#include "SettingsError.h"
#include "SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace {

using tarvel::SettingsError;
using tarvel::SettingsStore;
using tarvel::systemReason;

void answer(const std::string &line)
{
    std::cout << line << std::endl;
}

void read(const std::string &name, const std::string &defaultText)
{
    try {
        answer("text:" + SettingsStore().readString(name, defaultText));
    } catch (const SettingsError &e) {
        answer(std::string("error:") + e.what());
    }
}

void write(const std::string &name, const std::string &text)
{
    try {
        SettingsStore().writeString(name, text);
        answer("ok");
    } catch (const SettingsError &e) {
        answer(std::string("error:") + e.what());
    }
}

void limitFileSize(const std::string &bytes)
{
    std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
    const rlim_t limit = std::stoul(bytes);
    const rlimit fileSize{limit, limit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
}

void writeMany(const std::string &prefix, int count)
{
    std::string start;
    std::getline(std::cin, start);
    SettingsStore store;
    try {
        for (int i = 0; i < count; ++i) {
            store.writeString(prefix + ' ' + std::to_string(i), std::to_string(i));
            store.writeString(prefix, std::to_string(i));
        }
        answer("ok");
    } catch (const SettingsError &e) {
        answer(std::string("error:") + e.what());
    }
}

void holdLock(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        answer("error:" + systemReason(errno));
        return;
    }
    answer("ok");
    ::close(fd);
}

std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> result(1);
    for (char c : line) {
        if (c == '\t')
            result.emplace_back();
        else
            result.back() += c;
    }
    return result;
}

void serve()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> f = fields(line);
        if (f.size() == 3 && f[0] == "w")
            write(f[1], f[2]);
        else if (f.size() == 2 && f[0] == "r")
            read(f[1], "(missing)");
        else if (f.size() == 1 && f[0] == "t")
            answer("time:" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        else
            answer("error:bad request");
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "read")
        read(args[1], args[2]);
    else if (args.size() == 3 && args[0] == "write")
        write(args[1], args[2]);
    else if (args.size() == 4 && args[0] == "write-limited") {
        limitFileSize(args[1]);
        write(args[2], args[3]);
    } else if (args.size() == 3 && args[0] == "write-many")
        writeMany(args[1], std::stoi(args[2]));
    else if (args.size() == 2 && args[0] == "hold-lock")
        holdLock(args[1]);
    else if (args.size() == 1 && args[0] == "serve")
        serve();
    else {
        std::cerr << "settings_test_helper: unknown command\n";
        return 2;
    }
    return 0;
}
