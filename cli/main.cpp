#include "CalcTwin.h"
#include "SettingsStore.h"

#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <optional>
#include <utility>

#include <windows.h>
#include <shellapi.h>
#endif

namespace {

#ifdef _WIN32
struct LocalMemoryFree {
    void operator()(LPWSTR *memory) const { LocalFree(memory); }
};

// The arguments in UTF-8, as on every other system. The argv of main comes in
// the ANSI code page, where a name such as "Taux Emolument n°3" may not even
// be written; the wide command line holds what was typed. Nothing when that
// line cannot be split.
std::optional<std::vector<std::string>> utf8Arguments()
{
    int count = 0;
    const std::unique_ptr<LPWSTR[], LocalMemoryFree> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!wide)
        return std::nullopt;
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        std::string &argument = arguments.emplace_back();
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        if (size <= 1)
            continue; // the empty argument
        argument.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), size, nullptr, nullptr);
        argument.pop_back(); // the terminating zero
    }
    return arguments;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
#ifdef _WIN32
    // Bytes as they are, as on every other system: a carriage return read is
    // part of the amount, Ctrl-Z is no end of file, and lines end in "\n".
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    if (std::optional<std::vector<std::string>> wide = utf8Arguments())
        arguments = std::move(*wide);
#endif
#ifdef SIGPIPE
    // A closed pipe is a failed write, told on standard error, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    std::ios::sync_with_stdio(false);
    const tarvel::SettingsStore store;
    return tarvel::runCalcTwin(args, std::cin, std::cout, std::cerr, store);
}
