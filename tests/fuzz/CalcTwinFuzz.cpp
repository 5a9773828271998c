// tarvel-calc with any arguments and any standard input: exit status 0 with
// one valid JSON line per amount (or the usage text), or 2 with nothing on
// standard output and a message on standard error.
#include "CalcTwin.h"
#include "FuzzChecks.h"
#include "MemorySettingsBackend.h"
#include "SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A minimal JSON check of one output line: an object of string or boolean
// values, with only the escapes the twin writes and no raw control character.
bool isJsonLine(std::string_view line)
{
    std::size_t i = 0;
    const auto string = [&] {
        if (i >= line.size() || line[i] != '"')
            return false;
        for (++i; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            if (c < 0x20)
                return false;
            if (c == '"') {
                ++i;
                return true;
            }
            if (c == '\\') {
                if (++i >= line.size())
                    return false;
                if (line[i] == 'u') {
                    if (i + 4 >= line.size())
                        return false;
                    i += 4;
                } else if (std::string_view("\"\\nrtbf").find(line[i]) == std::string_view::npos) {
                    return false;
                }
            }
        }
        return false;
    };
    if (line.empty() || line[i++] != '{')
        return false;
    for (;;) {
        if (!string() || i >= line.size() || line[i++] != ':')
            return false;
        if (line.substr(i, 4) == "true")
            i += 4;
        else if (line.substr(i, 5) == "false")
            i += 5;
        else if (!string())
            return false;
        if (i < line.size() && line[i] == ',') {
            ++i;
            continue;
        }
        return i + 1 == line.size() && line[i] == '}';
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Arguments are separated by NUL bytes; standard input follows a second NUL.
    const std::string_view all(reinterpret_cast<const char *>(data), size);
    const std::size_t split = all.find(std::string_view("\0\0", 2));
    const std::string_view argText = all.substr(0, split);
    const std::string input(split == std::string_view::npos ? std::string_view() : all.substr(split + 2));

    std::vector<std::string> storage;
    for (std::size_t start = 0; start <= argText.size() && !argText.empty();) {
        const std::size_t end = std::min(argText.find('\0', start), argText.size());
        storage.emplace_back(argText.substr(start, end - start));
        start = end + 1;
    }
    const std::vector<std::string_view> args(storage.begin(), storage.end());

    // The user's stored rates: one of each kind of text.
    auto stored = std::make_unique<tarvel::testing::MemorySettingsBackend>();
    stored->values = {{"Taux TVA 2", "7"}, {"Taux Droit P. 1", "0"}, {"Taux Emolument n\u00B03", "12,5"}};
    const tarvel::SettingsStore store(std::move(stored));

    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = tarvel::runCalcTwin(args, in, out, err, store);
    FUZZ_CHECK(status == 0 || status == 2);
    if (status == 2) {
        FUZZ_CHECK(out.str().empty());
        FUZZ_CHECK(!err.str().empty());
        return 0;
    }
    if (out.str().starts_with("usage: tarvel-calc"))
        return 0; // --help: the usage text, not JSON
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        FUZZ_CHECK(isJsonLine(line));
    return 0;
}
