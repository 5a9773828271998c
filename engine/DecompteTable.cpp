#include "DecompteTable.h"

#include "WindowCaptions.h"

namespace tarvel {

namespace {

DecompteCell word(std::string_view text) { return {std::string(text), false}; }
DecompteCell figure(std::string_view text) { return {std::string(text), true}; }

void addSchedule(std::vector<DecompteRow> &rows, const DecompteSchedule &s)
{
    rows.push_back({{word(s.heading), word(decompte::base), word(std::string(decompte::rate) + " (%)"),
                     word(s.chargeHeading)},
                    true});
    for (const DecompteLine &l : s.lines)
        rows.push_back({{word(l.caption), figure(l.base), figure(l.rate), figure(l.charge)}});
    rows.push_back({{word(s.totalCaption), word(""), word(""), figure(s.total)}});
    if (s.notice)
        rows.push_back({{word(*s.notice)}});
}

void addVat(std::vector<DecompteRow> &rows, const DecompteVat &v)
{
    rows.push_back({{word(caption::vatPage)}, true});
    rows.push_back({{word(caption::sources), word(v.source)}});
    rows.push_back({{word(std::string(caption::vatChoices) + " (%)"), figure(v.rateLabel)}});
    rows.push_back({{word(caption::vatBase), figure(v.base)}});
    rows.push_back({{word(caption::vatTax), figure(v.tax)}});
    rows.push_back({{word(caption::vatTotal), figure(v.total)}});
}

std::string cellText(const DecompteCell &cell, std::string_view decimalSeparator)
{
    return cell.number ? plainNumber(cell.text, decimalSeparator) : cell.text;
}

void appendHtmlEscaped(std::string &out, std::string_view text)
{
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
    return rows;
}

std::string plainNumber(std::string_view shown, std::string_view decimalSeparator)
{
    std::string_view text = withoutPadding(shown);
    if (text.ends_with('%'))
        text = withoutPadding(text.substr(0, text.size() - 1));
    std::string number;
    for (char c : text) {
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
    std::string out = "<table>\n";
    for (const DecompteRow &row : decompteRows(d)) {
        out += "<tr>";
        for (const DecompteCell &cell : row.cells) {
            out += row.heading ? "<th" : "<td";
            out += cell.number ? " align=\"right\">" : ">";
            appendHtmlEscaped(out, cellText(cell, decimalSeparator));
            out += row.heading ? "</th>" : "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
    return out;
}

} // namespace tarvel
