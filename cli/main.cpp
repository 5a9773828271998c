#include "CalcTwin.h"

#include <iostream>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char **argv)
{
#ifdef _WIN32
    // Bytes as they are, as on every other system: a carriage return read is
    // part of the amount, Ctrl-Z is no end of file, and lines end in "\n".
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return tarvel::runCalcTwin(args, std::cin, std::cout, std::cerr);
}
