/*
 * Renders the Decompte as the plain-text twin of its printed page. Each section is appended to one
 * string in the page's order: heading, title and date, client, amount, the two schedules, VAT,
 * summary, signature, rates and version. Each section aligns its own columns. It measures the
 * widest text of every column, including the column's caption, with columnsOf, and then pads with
 * left and right. Figures are formatted in French before they are measured, so the widths fit the
 * printed form. The blank lines between sections are added by decompteText, not by the section
 * helpers.
 */
#include "DecompteText.h"

#include "DecompteLines.h"
#include "FrenchFigures.h"
#include "WindowCaptions.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace tarvel {

namespace {

constexpr std::string_view gap = "  "; // between two columns

// Characters, not bytes: every byte but a UTF-8 continuation byte starts one.
std::size_t columnsOf(std::string_view text)
{
    // A byte of the form 10xxxxxx continues a character, so it is not counted: "Tél." is five
    // bytes but four columns. Each code point counts as one column, whatever its width on screen.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string blanks(std::size_t width, std::string_view text)
{
    // A text wider than the width gets no blanks and pushes the rest of its line to the right,
    // without being cut.
    return std::string(width > columnsOf(text) ? width - columnsOf(text) : 0, ' ');
}

std::string left(std::string_view text, std::size_t width) { return std::string(text) + blanks(width, text); }
std::string right(std::string_view text, std::size_t width) { return blanks(width, text) + std::string(text); }

template <typename Range, typename Text>
std::size_t widest(const Range &items, Text textOf, std::initializer_list<std::string_view> others = {})
{
    // others lets captions widen a column even when there are no items. With neither items nor
    // others, the width is 0.
    std::size_t width = 0;
    for (const auto &item : items)
        width = std::max(width, columnsOf(textOf(item)));
    for (std::string_view other : others)
        width = std::max(width, columnsOf(other));
    return width;
}

void addLines(std::string &out, const std::vector<std::string> &lines)
{
    for (const std::string &line : lines)
        out += line + '\n';
}

// Lines of a caption and a figure, the figures right-aligned in one column.
using CaptionedFigure = std::pair<std::string, std::string>;
void addCaptionedFigures(std::string &out, const std::vector<CaptionedFigure> &lines)
{
    // The caption and figure widths come from separate passes, so the widest caption and the
    // widest figure may belong to different lines.
    const std::size_t captionWidth = widest(lines, [](const CaptionedFigure &l) { return l.first; });
    const std::size_t figureWidth = widest(lines, [](const CaptionedFigure &l) { return l.second; });
    for (const auto &[caption, figure] : lines)
        out += left(caption, captionWidth) + std::string(gap) + right(figure, figureWidth) + '\n';
}

// A bracket row as the page writes it: figures in French with their units.
struct ScheduleRow {
    std::string caption, base, rate, charge;
};

void addSchedule(std::string &out, const DecompteSchedule &s)
{
    std::vector<ScheduleRow> rows;
    for (const DecompteLine &l : s.lines)
        rows.push_back({frenchCaption(l.caption), francs(l.base), percentage(l.rate), francs(l.charge)});
    const std::string total = francs(s.total);
    const std::string totalEuros = euros(s.totalEuros);
    const std::size_t captionWidth = widest(rows, [](const ScheduleRow &r) { return r.caption; }, {decompte::bracket});
    const std::size_t baseWidth = widest(rows, [](const ScheduleRow &r) { return r.base; }, {decompte::base});
    const std::size_t rateWidth = widest(rows, [](const ScheduleRow &r) { return r.rate; }, {decompte::rate});
    // The charge column also counts the total and its euro value, so those figures line up with
    // the charges in the rows above.
    const std::size_t chargeWidth =
        widest(rows, [](const ScheduleRow &r) { return r.charge; }, {s.chargeHeading, total, totalEuros});
    const auto row = [&](std::string_view caption, std::string_view base, std::string_view rate,
                         std::string_view charge) {
        out += left(caption, captionWidth) + std::string(gap) + right(base, baseWidth) + std::string(gap)
               + right(rate, rateWidth) + std::string(gap) + right(charge, chargeWidth) + '\n';
    };

    out += std::string(s.heading) + '\n';
    row(decompte::bracket, decompte::base, decompte::rate, s.chargeHeading);
    for (const ScheduleRow &r : rows)
        row(r.caption, r.base, r.rate, r.charge);
    // The total and its euros under the charges, their captions over the other columns.
    const std::size_t spanned = captionWidth + baseWidth + rateWidth + 2 * gap.size();
    out += left(s.totalCaption, spanned) + std::string(gap) + right(total, chargeWidth) + '\n';
    if (!s.totalEuros.empty())
        out += left(decompte::euroValue, spanned) + std::string(gap) + right(totalEuros, chargeWidth) + '\n';
    if (s.notice)
        out += *s.notice + '\n';
}

void addVat(std::string &out, const DecompteVat &v)
{
    // " :" is added to these two captions here. The figure captions are used as the constants give
    // them.
    const std::string sourceCaption = std::string(caption::sources) + " :";
    const std::string choiceCaption = std::string(caption::vatChoices) + " :";
    std::vector<CaptionedFigure> figures{{std::string(caption::vatBase), francs(v.base)},
                                         {std::string(caption::vatTax), francs(v.tax)},
                                         {std::string(caption::vatTotal), francs(v.total)}};
    if (!v.totalEuros.empty())
        figures.emplace_back(std::string(decompte::euroValue) + " :", euros(v.totalEuros));
    // One caption width for every line, so the source, the rate and the figures all start in the
    // same column.
    const std::size_t captionWidth =
        std::max({columnsOf(sourceCaption), columnsOf(choiceCaption),
                  widest(figures, [](const CaptionedFigure &l) { return l.first; })});

    out += std::string(caption::vatPage) + '\n';
    out += left(sourceCaption, captionWidth) + std::string(gap) + v.source + '\n';
    const std::string rate = vatRateText(v); // none when no rate was chosen
    // When there is no rate, the caption is written unpadded, so the line has no trailing blanks.
    out += (rate.empty() ? choiceCaption : left(choiceCaption, captionWidth) + std::string(gap) + rate) + '\n';
    // Only the figures share a right-aligned column. The source and the rate are text, written
    // left-aligned after the gap.
    const std::size_t figureWidth = widest(figures, [](const CaptionedFigure &l) { return l.second; });
    for (const auto &[caption, figure] : figures)
        out += left(caption, captionWidth) + std::string(gap) + right(figure, figureWidth) + '\n';
}

// What the client pays, from the three figures that make it.
void addSummary(std::string &out, const Decompte &d)
{
    out += std::string(decompte::summary) + '\n';
    std::vector<CaptionedFigure> lines{{std::string(decompte::dutyInSummary), francs(d.duty.total)},
                                       {std::string(decompte::feesInSummary), francs(d.fees.total)},
                                       {std::string(decompte::vatInSummary), francs(d.vat.tax)}};
    if (!d.toPay.total.empty()) {
        lines.emplace_back(std::string(decompte::toPay), francs(d.toPay.total));
        lines.emplace_back(std::string(decompte::euroValue), euros(d.toPay.euros));
    }
    addCaptionedFigures(out, lines);
    // The conversion line is written even when there is no total to pay.
    out += conversionLine() + '\n';
}

// Four columns, as on the page; a line ends with its last rate.
void addRates(std::string &out, const Decompte &d)
{
    out += ratesHeadingLine(d.stamp) + '\n';
    // The widths are taken over all rates, so every cell of the grid has the same width in every
    // column.
    const std::size_t nameWidth = widest(d.rates, [](const DecompteRate &r) { return r.name; });
    const std::size_t valueWidth = widest(d.rates, [](const DecompteRate &r) { return percentage(r.value); });
    for (const auto &row : rateGrid(d)) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0)
                line += std::string(2 * gap.size(), ' ');
            // A null entry is filled with blanks as wide as a full cell, so the columns after it
            // stay aligned.
            const DecompteRate *rate = row[column];
            line += rate ? left(rate->name, nameWidth) + std::string(gap) + right(percentage(rate->value), valueWidth)
                         : std::string(nameWidth + gap.size() + valueWidth, ' ');
        }
        // Trailing blanks are trimmed. On a line of blanks only, find_last_not_of gives npos, and
        // npos + 1 wraps to 0, which leaves an empty line.
        out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
}

} // namespace

std::string decompteText(const Decompte &d)
{
    std::string out;
    // Only a capacity hint. The text may grow past it.
    out.reserve(6144);
    // The heading and the blank line after it appear only when at least one heading line holds
    // text.
    if (const std::vector<std::string> heading = headingLines(d.heading); !heading.empty()) {
        addLines(out, heading);
        out += '\n';
    }
    out += std::string(decompte::title) + '\n';
    out += dateLine(d.stamp) + '\n';
    // There may be no client lines, and then the amount follows the date directly.
    addLines(out, clientLines(d.client));
    out += amountLine(d) + "\n\n";
    addSchedule(out, d.duty);
    out += '\n';
    addSchedule(out, d.fees);
    out += '\n';
    addVat(out, d.vat);
    out += '\n';
    addSummary(out, d);
    out += '\n';
    out += doneOnLine(d.stamp) + '\n';
    out += std::string(decompte::signature) + "\n\n";
    addRates(out, d);
    out += '\n';
    out += versionLine(d.stamp) + '\n';
    out += std::string(decompte::pageOfPages) + '\n';
    return out;
}

} // namespace tarvel
