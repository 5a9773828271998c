#include "DecompteText.h"

#include "WindowCaptions.h"

#include <algorithm>
#include <initializer_list>

namespace tarvel {

namespace {

constexpr std::string_view gap = "  "; // between two columns

// Characters, not bytes: every byte but a UTF-8 continuation byte starts one.
std::size_t columnsOf(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string blanks(std::size_t width, std::string_view text)
{
    return std::string(width > columnsOf(text) ? width - columnsOf(text) : 0, ' ');
}

std::string left(std::string_view text, std::size_t width) { return std::string(text) + blanks(width, text); }
std::string right(std::string_view text, std::size_t width) { return blanks(width, text) + std::string(text); }

std::string percent(std::string_view rate) { return std::string(rate) + " %"; }

template <typename Range, typename Text>
std::size_t widest(const Range &items, Text textOf, std::initializer_list<std::string_view> others = {})
{
    std::size_t width = 0;
    for (const auto &item : items)
        width = std::max(width, columnsOf(textOf(item)));
    for (std::string_view other : others)
        width = std::max(width, columnsOf(other));
    return width;
}

void addSchedule(std::string &out, const DecompteSchedule &s)
{
    const std::size_t captionWidth = widest(s.lines, [](const DecompteLine &l) { return l.caption; },
                                            {decompte::bracket});
    const std::size_t baseWidth = widest(s.lines, [](const DecompteLine &l) { return l.base; }, {decompte::base});
    const std::size_t rateWidth =
        widest(s.lines, [](const DecompteLine &l) { return percent(l.rate); }, {decompte::rate});
    const std::size_t chargeWidth =
        widest(s.lines, [](const DecompteLine &l) { return l.charge; }, {s.chargeHeading, s.total});
    const auto row = [&](std::string_view caption, std::string_view base, std::string_view rate,
                         std::string_view charge) {
        out += left(caption, captionWidth) + std::string(gap) + right(base, baseWidth) + std::string(gap)
               + right(rate, rateWidth) + std::string(gap) + right(charge, chargeWidth) + '\n';
    };

    out += std::string(s.heading) + '\n';
    row(decompte::bracket, decompte::base, decompte::rate, s.chargeHeading);
    for (const DecompteLine &l : s.lines)
        row(l.caption, l.base, percent(l.rate), l.charge);
    // The total under the charges, its caption over the other columns.
    const std::size_t spanned = captionWidth + baseWidth + rateWidth + 2 * gap.size();
    out += left(s.totalCaption, spanned) + std::string(gap) + right(s.total, chargeWidth) + '\n';
    if (s.notice)
        out += *s.notice + '\n';
}

void addVat(std::string &out, const DecompteVat &v)
{
    const std::string sourceCaption = std::string(caption::sources) + " :";
    const std::string choiceCaption = std::string(caption::vatChoices) + " :";
    const std::size_t captionWidth =
        widest(std::initializer_list<std::string_view>{sourceCaption, choiceCaption, caption::vatBase,
                                                       caption::vatTax, caption::vatTotal},
               [](std::string_view c) { return c; });
    const std::size_t figureWidth = std::max({columnsOf(v.base), columnsOf(v.tax), columnsOf(v.total)});

    out += std::string(caption::vatPage) + '\n';
    out += left(sourceCaption, captionWidth) + std::string(gap) + v.source + '\n';
    out += left(choiceCaption, captionWidth) + std::string(gap) + v.rateLabel + '\n';
    for (const auto &[caption, figure] : {std::pair{caption::vatBase, &v.base}, std::pair{caption::vatTax, &v.tax},
                                          std::pair{caption::vatTotal, &v.total}})
        out += left(caption, captionWidth) + std::string(gap) + right(*figure, figureWidth) + '\n';
}

// Three columns, as on the page; a line ends with its last rate.
void addRates(std::string &out, const Decompte &d)
{
    out += std::string(decompte::ratesInForce) + " (" + std::string(decompte::fingerprint) + ' '
           + d.stamp.fingerprint + ")\n";
    const std::size_t nameWidth = widest(d.rates, [](const DecompteRate &r) { return r.name; });
    const std::size_t valueWidth = widest(d.rates, [](const DecompteRate &r) { return percent(r.value); });
    for (const auto &row : rateGrid(d)) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0)
                line += std::string(2 * gap.size(), ' ');
            const DecompteRate *rate = row[column];
            line += rate ? left(rate->name, nameWidth) + std::string(gap) + right(percent(rate->value), valueWidth)
                         : std::string(nameWidth + gap.size() + valueWidth, ' ');
        }
        out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
}

} // namespace

std::string decompteText(const Decompte &d)
{
    std::string out;
    out.reserve(4096);
    out += std::string(decompte::title) + '\n';
    out += std::string(decompte::date) + ' ' + d.stamp.dateTime + '\n';
    out += std::string(decompte::amount) + ' ' + d.amountTyped + " — " + std::string(decompte::read) + ' '
           + d.amountRead + "\n\n";
    addSchedule(out, d.duty);
    out += '\n';
    addSchedule(out, d.fees);
    out += '\n';
    addVat(out, d.vat);
    out += '\n';
    addRates(out, d);
    out += '\n';
    out += d.stamp.version + ", " + std::string(decompte::build) + ' ' + d.stamp.build + '\n';
    return out;
}

} // namespace tarvel
