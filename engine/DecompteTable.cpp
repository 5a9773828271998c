/*
 * Flattens a Decompte into rows of cells: the amount read, the duty schedule, the fees schedule,
 * the VAT and the summary. It then writes those rows either as tab-separated text or as an HTML
 * table. Each cell is tagged as a word or a figure when the rows are built. At output only figures
 * pass through plainNumber, so captions and the user's texts stay as they are. Both writers
 * rebuild the rows from d on each call, so their order and content always agree.
 */
#include "DecompteTable.h"

#include "EuroValue.h"
#include "WindowCaptions.h"

#include <utility>

namespace tarvel {

namespace {

// The number flag decides two things: whether plainNumber converts the cell, and whether HTML
// right-aligns it.
DecompteCell word(std::string_view text) { return {std::string(text), false}; }
DecompteCell figure(std::string_view text) { return {std::string(text), true}; }

void addSchedule(std::vector<DecompteRow> &rows, const DecompteSchedule &s)
{
    // The heading row has the same four columns as the bracket rows. "(%)" goes on the rate
    // caption because plainNumber strips the percent sign from the rate figures below it.
    rows.push_back({{word(s.heading), word(decompte::base), word(std::string(decompte::rate) + " (%)"),
                     word(s.chargeHeading)},
                    true});
    for (const DecompteLine &l : s.lines)
        rows.push_back({{word(l.caption), figure(l.base), figure(l.rate), figure(l.charge)}});
    // Empty word cells fill the base and rate columns so that the total lands in the fourth,
    // charge column.
    rows.push_back({{word(s.totalCaption), word(""), word(""), figure(s.total)}});
    if (!s.totalEuros.empty())
        rows.push_back({{word(decompte::euroValue), word(""), word(""), figure(s.totalEuros)}});
    if (s.notice)
        rows.push_back({{word(*s.notice)}});
}

void addVat(std::vector<DecompteRow> &rows, const DecompteVat &v)
{
    rows.push_back({{word(caption::vatPage)}, true});
    rows.push_back({{word(caption::sources), word(v.source)}});
    // The rate applied, and beside it the label the user typed when it reads otherwise.
    DecompteRow rate{{word(std::string(caption::vatChoices) + " (%)"),
                      figure(v.rateApplied.empty() ? v.rateLabel : v.rateApplied)}};
    // This row has two or three cells, so rows are ragged. Neither writer pads them: TSV adds no
    // trailing tabs and HTML adds no empty cells.
    if (!v.labelIsTheRate)
        rate.cells.push_back(word(std::string(decompte::typedRate) + ' ' + v.rateLabel));
    rows.push_back(std::move(rate));
    rows.push_back({{word(caption::vatBase), figure(v.base)}});
    rows.push_back({{word(caption::vatTax), figure(v.tax)}});
    rows.push_back({{word(caption::vatTotal), figure(v.total)}});
    if (!v.totalEuros.empty())
        rows.push_back({{word(decompte::euroValue), figure(v.totalEuros)}});
}

void addSummary(std::vector<DecompteRow> &rows, const Decompte &d)
{
    rows.push_back({{word(decompte::summary)}, true});
    rows.push_back({{word(decompte::dutyInSummary), figure(d.duty.total)}});
    rows.push_back({{word(decompte::feesInSummary), figure(d.fees.total)}});
    rows.push_back({{word(decompte::vatInSummary), figure(d.vat.tax)}});
    // Without a total to pay, the summary stops after its three parts. The euro value and the
    // conversion rate appear only together with that total.
    if (d.toPay.total.empty())
        return;
    rows.push_back({{word(decompte::toPay), figure(d.toPay.total)}});
    rows.push_back({{word(decompte::euroValue), figure(d.toPay.euros)}});
    // The rate is a figure cell, so its "." becomes the user's decimal separator like any other
    // figure.
    rows.push_back({{word(decompte::francsPerEuro), figure(francsPerEuroText)}});
}

std::string cellText(const DecompteCell &cell, std::string_view decimalSeparator)
{
    // Word cells are returned unchanged. Only figures are reduced to a plain number.
    return cell.number ? plainNumber(cell.text, decimalSeparator) : cell.text;
}

void appendHtmlEscaped(std::string &out, std::string_view text)
{
    // Escapes the four characters that would end or break element text or a quoted attribute.
    // Every other byte, UTF-8 included, is copied as is.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

} // namespace

std::vector<DecompteRow> decompteRows(const Decompte &d)
{
    std::vector<DecompteRow> rows;
    rows.push_back({{word(decompte::amount), figure(d.amountRead)}});
    addSchedule(rows, d.duty);
    addSchedule(rows, d.fees);
    addVat(rows, d.vat);
    addSummary(rows, d);
    return rows;
}

std::string plainNumber(std::string_view shown, std::string_view decimalSeparator)
{
    std::string number;
    for (char c : rateNumber(shown)) {
        // Each "." in rateNumber's result is replaced by the whole separator string, which may be
        // longer than one character.
        if (c == '.')
            number += decimalSeparator;
        else
            number += c;
    }
    return number;
}

std::string decompteTsv(const Decompte &d, std::string_view decimalSeparator)
{
    std::string out;
    for (const DecompteRow &row : decompteRows(d)) {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            // Tabs go only between cells, so a one-cell row such as the notice has no tab.
            if (i > 0)
                out += '\t';
            for (char c : cellText(row.cells[i], decimalSeparator))
                out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
        }
        out += '\n';
    }
    return out;
}

std::string decompteHtml(const Decompte &d, std::string_view decimalSeparator)
{
    // A whole document that names its encoding: word processors that take
    // the clipboard's bytes in their own code page otherwise garble accents.
    std::string out = "<html><head><meta charset=\"utf-8\"><title>";
    out += decompte::title;
    out += "</title></head><body>\n<table>\n";
    for (const DecompteRow &row : decompteRows(d)) {
        out += "<tr>";
        for (const DecompteCell &cell : row.cells) {
            // Every cell of a heading row, figures included, is written as th.
            out += row.heading ? "<th" : "<td";
            out += cell.number ? " align=\"right\">" : ">";
            appendHtmlEscaped(out, cellText(cell, decimalSeparator));
            out += row.heading ? "</th>" : "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n</body></html>\n";
    return out;
}

} // namespace tarvel
