// Writes the amount texts that tarvel-calc reads on every platform, one per
// line ending in "\n", for the comparison of the figures across platforms:
//
//   tarvel-amount-generator [--seed N] [--random COUNT] OUTPUT
//
// First the chosen cases, always the same: every bracket bound of both
// scales and the notice threshold, each with its neighbours at 0.01, 0.005
// and 1 and in several spellings; ties at the cent and at the ten-thousandth;
// exponents; malformed texts; the largest amounts. Then COUNT (default 3000)
// random amounts over all magnitudes, drawn from the seed (default: a fresh
// one). The seed is printed; the same seed writes the same file, byte for
// byte, on any machine: the generator is ours, not the standard library's
// distributions, whose results differ between implementations.

#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// SplitMix64: a 64-bit state, one output per step.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // In [0, n), n > 0; the bias of the remainder is below 2^-40 for the
    // small n drawn here.
    std::uint64_t below(std::uint64_t n) { return next() % n; }
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low) + 1));
    }
    bool oneIn(std::uint64_t n) { return below(n) == 0; }

    char digit() { return static_cast<char>('0' + below(10)); }
    char leadingDigit() { return static_cast<char>('1' + below(9)); }

private:
    std::uint64_t state_;
};

// Amounts held as ten-thousandths of a franc: 0.005 is 50.
constexpr std::int64_t unit = 10000;

// Bracket bounds of the proportional duty scale and of the fee scale, and the
// two sides of the amount above which the notice shows, in francs.
constexpr std::array<std::int64_t, 13> bracketBounds = {
    0, 7000, 14000, 26000, 60000, 19800, 39600, 59400, 99000, 198000, 990000, 4950000, 9900000};
constexpr std::array<std::int64_t, 2> noticeThreshold = {31899999, 31900000};

// Neighbours of a bound, in ten-thousandths: 0.005, 0.01 and 1 either side.
constexpr std::array<std::int64_t, 7> boundOffsets = {0, 50, -50, 100, -100, unit, -unit};

// The shortest plain decimal text of a count of ten-thousandths.
//   70000050 -> "7000.005"    -100 -> "-0.01"    0 -> "0"
std::string decimalText(std::int64_t tenThousandths)
{
    std::string text = tenThousandths < 0 ? "-" : "";
    const std::uint64_t magnitude = tenThousandths < 0 ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                                       : static_cast<std::uint64_t>(tenThousandths);
    text += std::to_string(magnitude / unit);
    std::string fraction = std::to_string(magnitude % unit + unit).substr(1); // four digits
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += '.' + fraction;
    return text;
}

// A whole number of francs with one digit before the point and an exponent.
//   7000 -> "7e3"    19800 -> "1.98e4"    0 -> "0e0"
std::string scientificText(std::int64_t francs)
{
    std::string digits = std::to_string(francs);
    const std::size_t exponent = digits.size() - 1;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string text(1, digits[0]);
    if (digits.size() > 1)
        text += '.' + digits.substr(1);
    return text + 'e' + std::to_string(exponent);
}

void addBound(std::vector<std::string> &lines, std::int64_t francs)
{
    for (const std::int64_t offset : boundOffsets) {
        const std::int64_t amount = francs * unit + offset;
        lines.push_back(decimalText(amount));
        if (francs != 0) // around 0 the offsets come in pairs already
            lines.push_back(decimalText(-amount));
    }
    const std::string plain = std::to_string(francs);
    for (const std::string &spelling :
         {plain + ".00", plain + ".0000", "+" + plain, "   " + plain, plain + "e0", plain + "0e-1",
          scientificText(francs), plain + " ", "-" + plain + ".00"})
        lines.push_back(spelling);
}

void addBounds(std::vector<std::string> &lines)
{
    for (const std::int64_t francs : bracketBounds)
        addBound(lines, francs);
    for (const std::int64_t francs : noticeThreshold)
        addBound(lines, francs);
}

// Halves at the cent (0.005, written and after rounding to ten-thousandths)
// and at the ten-thousandth (0.00005), with even and odd digits before them.
void addTies(std::vector<std::string> &lines)
{
    constexpr std::array<std::string_view, 11> wholes = {"0", "1", "2", "3", "7", "99", "12345",
                                                         "7000", "26000", "999999", "31899999"};
    constexpr std::array<std::string_view, 16> fractions = {
        ".005", ".015", ".025", ".035", ".045", ".125", ".375", ".995", ".00005",
        ".00015", ".00025", ".00035", ".49995", ".99995", ".00495", ".00505"};
    for (const std::string_view whole : wholes) {
        for (const std::string_view fraction : fractions) {
            const std::string text = std::string(whole) + std::string(fraction);
            lines.push_back(text);
            lines.push_back("-" + text);
        }
    }
    for (const char *text : {"0.03125", "0.09375", "-0.004", "999999.995", "0.0049999", "0.00500001"})
        lines.emplace_back(text);
}

void addExponents(std::vector<std::string> &lines)
{
    for (const char *text :
         {"1e3", "1E3", "1e+3", "1e-3", "1.5e2", "7e+3", "70000e-1", "7000e-0", "0.7e4", "2.5E-2", "-1e5",
          "-1.98E5", "5e-3", "5e-4", "5e-5", "1e-4", "1e-40", "1e-4951", "1e", "3e", "1e+", "1e-", "e5",
          "1e1e1", "1.e3", ".5e1", "0e5120", "1e9999", "0.0000001e10", "123456789e-9", "31.9e6",
          "3.19e7", "3.1899999e7", "9.9e6", "4.95e6"})
        lines.emplace_back(text);
}

// Texts off the form: each reads as its longest well-formed prefix.
void addMalformed(std::vector<std::string> &lines)
{
    using namespace std::string_literals;
    for (const std::string &text :
         {""s, " "s, "."s, "-"s, "+"s, "--5"s, "+-5"s, "- 5"s, "12,50"s, "-12,5"s, "7000,005"s, "1,000,000"s,
          "1.2.3"s, "7000..5"s, "..5"s, ".5"s, "5."s, "-.5"s, "12.5x"s, "abc"s, "x12"s, "7000F"s, "0x10"s,
          "1_000"s, "7 000"s, "7000 "s, "7000  "s, "7000\t"s, "\t5"s, "\t7000"s, " \t7000"s, "  -7000"s,
          "7000\r"s, "\r7000"s, "12\x1A" "34"s, "70\0" "00"s, "7000\xA0"s, "7000\xE2\x82\xAC"s,
          "\xEF\xBB\xBF" "7000"s, "\"7000\""s, "7000\\"s, "1e3.5"s})
        lines.push_back(text);
}

void addLargest(std::vector<std::string> &lines)
{
    for (const char *text :
         {"922337203685376", "-922337203685376", "922337203685377", "922337203685375", "922337203685477.58",
          "922337203685477.5807", "922337203686400", "-922337203686400", "9223372036854775807",
          "9223372036854775808", "1e14", "99999999999999.99", "999999999999999", "1e15", "-1e15",
          "1099511627776", "1099511627777", "1099511627778", "1e38", "-1e38", "1.7e38",
          "1.7014118346046923e38", "1.70141183460469e38", "1.8e38", "1e39", "-1e39",
          "340282366920938463463374607431768211456", "123456789012345678901234567890"})
        lines.emplace_back(text);
}

std::string digitsOf(SeededRandom &random, std::int64_t count)
{
    std::string digits(1, random.leadingDigit());
    for (std::int64_t i = 1; i < count; ++i)
        digits += random.digit();
    return digits;
}

std::string fractionOf(SeededRandom &random, std::int64_t count)
{
    std::string digits = ".";
    for (std::int64_t i = 0; i < count; ++i)
        digits += random.digit();
    return digits;
}

enum class Magnitude { Whole, WithFraction, NearBound, WithExponent, BelowOne, Huge };

// Drawn in these proportions: mostly amounts that the scales turn into
// figures; fewer beyond the largest amount shown, where every text reads as
// the same fault.
constexpr std::array<Magnitude, 13> magnitudeDraws = {
    Magnitude::Whole,        Magnitude::Whole,        Magnitude::Whole,        Magnitude::WithFraction,
    Magnitude::WithFraction, Magnitude::WithFraction, Magnitude::NearBound,    Magnitude::NearBound,
    Magnitude::NearBound,    Magnitude::WithExponent, Magnitude::WithExponent, Magnitude::BelowOne,
    Magnitude::Huge};

// One well-formed amount, without sign; its magnitude spans 10^-8 .. 10^25.
std::string randomMagnitude(SeededRandom &random)
{
    switch (magnitudeDraws[random.below(magnitudeDraws.size())]) {
    case Magnitude::Whole:
        return digitsOf(random, random.between(1, 16));
    case Magnitude::WithFraction:
        return digitsOf(random, random.between(1, 15)) + fractionOf(random, random.between(1, 6));
    case Magnitude::NearBound: { // within 2 francs of a bound of either scale or of the notice threshold
        const std::int64_t francs = random.oneIn(8) ? noticeThreshold[random.below(noticeThreshold.size())]
                                                    : bracketBounds[random.below(bracketBounds.size())];
        return decimalText(francs * unit + random.between(-2 * unit, 2 * unit));
    }
    case Magnitude::WithExponent: {
        std::string text = digitsOf(random, random.between(1, 8));
        if (random.oneIn(2))
            text.insert(1, ".");
        text += random.oneIn(2) ? 'e' : 'E';
        const std::int64_t exponent = random.between(-20, 24);
        if (exponent >= 0 && random.oneIn(3))
            text += '+';
        return text + std::to_string(exponent);
    }
    case Magnitude::BelowOne:
        return "0" + fractionOf(random, random.between(1, 8));
    case Magnitude::Huge: // around and beyond the largest amount shown, with more digits than 64 bits hold
        return digitsOf(random, random.between(15, 25)) + (random.oneIn(2) ? fractionOf(random, 2) : "");
    }
    return "0";
}

// A well-formed amount turned into a malformed one, by one change.
std::string spoiled(SeededRandom &random, std::string text)
{
    constexpr std::string_view intruders = ",.x \t-e";
    switch (random.below(3)) {
    case 0:
        text.insert(random.below(text.size() + 1), 1, intruders[random.below(intruders.size())]);
        return text;
    case 1:
        return text + std::string(static_cast<std::size_t>(random.between(1, 3)), ' ');
    default:
        text[random.below(text.size())] = intruders[random.below(intruders.size())];
        return text;
    }
}

std::string randomAmount(SeededRandom &random)
{
    std::string text = randomMagnitude(random);
    if (random.oneIn(6))
        text = "-" + text;
    else if (random.oneIn(20))
        text = "+" + text;
    if (random.oneIn(20))
        text = std::string(static_cast<std::size_t>(random.between(1, 3)), ' ') + text;
    if (random.oneIn(12))
        text = spoiled(random, text);
    return text;
}

std::vector<std::string> amountLines(std::uint64_t seed, std::int64_t randomCount)
{
    std::vector<std::string> lines;
    addBounds(lines);
    addTies(lines);
    addExponents(lines);
    addMalformed(lines);
    addLargest(lines);
    SeededRandom random(seed);
    for (std::int64_t i = 0; i < randomCount; ++i)
        lines.push_back(randomAmount(random));
    return lines;
}

template <typename Integer>
bool parseInteger(std::string_view text, Integer &value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

int usage()
{
    std::cerr << "usage: tarvel-amount-generator [--seed N] [--random COUNT] OUTPUT\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::uint64_t seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    std::int64_t randomCount = 3000;
    std::string_view output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size()) {
            if (!parseInteger(args[++i], seed))
                return usage();
        } else if (args[i] == "--random" && i + 1 < args.size()) {
            if (!parseInteger(args[++i], randomCount) || randomCount < 0)
                return usage();
        } else if (output.empty() && !args[i].starts_with("--")) {
            output = args[i];
        } else {
            return usage();
        }
    }
    if (output.empty())
        return usage();

    const std::vector<std::string> lines = amountLines(seed, randomCount);
    std::ofstream file{std::string(output), std::ios::binary | std::ios::trunc};
    for (const std::string &line : lines)
        file << line << '\n';
    file.close();
    if (!file) {
        std::cerr << "tarvel-amount-generator: cannot write " << output << '\n';
        return 1;
    }
    std::cout << "seed " << seed << ", " << lines.size() << " amounts in " << output << '\n';
    return 0;
}
