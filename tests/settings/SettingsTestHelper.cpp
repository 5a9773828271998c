// A second Tarvel instance for the tests: it uses the current user's store
// (whatever XDG_CONFIG_HOME says) and answers on standard output, one line per
// operation: "ok", "text:<the text>" or "error:<the error text>", followed,
// where the error names them, by a tab, the file, a tab and the reason.
//
//   read NAME DEFAULT            one readString
//   read-failing-open ERRNO NAME one readString(NAME, "(missing)") in a process
//                                where every open of a file fails with ERRNO,
//                                as a failing disk (EIO), a full descriptor
//                                table (EMFILE) or a lack of memory (ENOMEM)
//                                make it fail; "(cannot make opens fail)"
//                                where the system does not let it
//   write NAME TEXT              one writeString
//   write-limited BYTES NAME TEXT
//                                one writeString in a process that may not
//                                write files larger than BYTES (a full disk)
//   write-many PREFIX COUNT      after one line on standard input (the start
//                                signal), COUNT times: "PREFIX i" = "i", then
//                                "PREFIX" = "i"
//   hold-lock PATH               opens the file for reading and takes its
//                                write lock without waiting, as another user
//                                who wants to stop the owner's writes would,
//                                and holds it until its standard input ends
//   serve                        reads lines "w\tNAME\tTEXT", "r\tNAME" or "t"
//                                from standard input and answers each at once
//                                ("t": "time:<monotonic clock in ns>", a clock
//                                that every process on the machine shares)

#include "SettingsError.h"
#include "SettingsStore.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <iterator>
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

std::string errorAnswer(const SettingsError &e)
{
    std::string line = std::string("error:") + e.what();
    if (!e.file().empty() || !e.reason().empty())
        line += '\t' + e.file() + '\t' + e.reason();
    return line;
}

void read(const SettingsStore &store, const std::string &name, const std::string &defaultText)
{
    try {
        answer("text:" + store.readString(name, defaultText));
    } catch (const SettingsError &e) {
        answer(errorAnswer(e));
    }
}

void read(const std::string &name, const std::string &defaultText)
{
    read(SettingsStore(), name, defaultText);
}

void write(const std::string &name, const std::string &text)
{
    try {
        SettingsStore().writeString(name, text);
        answer("ok");
    } catch (const SettingsError &e) {
        answer(errorAnswer(e));
    }
}

// From here on, every open and openat of this process fails with `error`
// (a seccomp filter); false where the system does not let a process filter
// its own calls.
bool makeOpensFail(int error)
{
#if defined(__x86_64__)
    constexpr std::uint32_t architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t architecture = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    const auto fail = static_cast<std::uint32_t>(SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(error) & SECCOMP_RET_DATA));
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, architecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, fail),
#ifdef __NR_open
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, fail),
#endif
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

void readFailingOpen(int error, const std::string &name)
{
    const SettingsStore store;
    if (!makeOpensFail(error)) {
        answer("(cannot make opens fail)");
        return;
    }
    read(store, name, "(missing)");
    // Nothing after this may open a file: a sanitizer build's exit-time leak
    // check reads /proc and would fail the process. The answer is flushed.
    std::_Exit(0);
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
        answer(errorAnswer(e));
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
    for (std::string line; std::getline(std::cin, line);) {
    }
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
    else if (args.size() == 3 && args[0] == "read-failing-open")
        readFailingOpen(std::stoi(args[1]), args[2]);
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
