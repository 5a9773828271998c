/*
 * Builds the décompte's single sentences and short groups of lines from the heading, client,
 * amount, VAT and stamp records, mostly as a caption constant followed by a field. headingLines is
 * officeLines followed by contactLines, so the two groups the page sets side by side join into the
 * combined list. The group builders drop a field that is empty instead of writing a caption with
 * nothing after it. The single-line builders do not check for empty fields.
 */
#include "DecompteLines.h"

#include "EuroValue.h"
#include "FrenchFigures.h"

#include <utility>

namespace tarvel {

namespace {

// Only one blank is inserted between the two parts, so any punctuation after the caption must
// already be in the caption.
std::string words(std::string_view caption, std::string_view text)
{
    return std::string(caption) + ' ' + std::string(text);
}

void addUnlessEmpty(std::vector<std::string> &lines, std::string line)
{
    // An empty name, address line or identifier leaves no blank line in the group.
    if (!line.empty())
        lines.push_back(std::move(line));
}

} // namespace

std::vector<std::string> headingLines(const DecompteHeading &heading)
{
    // The office lines come first and the contact lines are moved in after them, which keeps the
    // order that the page's two groups are drawn in.
    std::vector<std::string> lines = officeLines(heading);
    for (std::string &line : contactLines(heading))
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> officeLines(const DecompteHeading &heading)
{
    std::vector<std::string> lines;
    addUnlessEmpty(lines, heading.name);
    for (const std::string &line : heading.address)
        addUnlessEmpty(lines, line);
    return lines;
}

std::vector<std::string> contactLines(const DecompteHeading &heading)
{
    std::vector<std::string> lines;
    // The caption is added only when the field has text, so an empty telephone or email gives no
    // line at all.
    if (!heading.telephone.empty())
        lines.push_back(words(decompte::telephone, heading.telephone));
    if (!heading.email.empty())
        lines.push_back(words(decompte::email, heading.email));
    // The identifier goes in bare, without a caption.
    addUnlessEmpty(lines, heading.identifier);
    return lines;
}

std::vector<std::string> clientLines(const DecompteClient &client)
{
    std::vector<std::string> lines;
    if (!client.name.empty())
        lines.push_back(words(decompte::client, client.name));
    if (!client.reference.empty())
        lines.push_back(words(decompte::reference, client.reference));
    return lines;
}

std::string amountLine(const Decompte &d)
{
    // The typed amount goes out verbatim, and only amountRead passes through francs() for French
    // digits and the unit.
    return words(decompte::amount, d.amountTyped) + " — " + words(decompte::read, francs(d.amountRead));
}

std::string vatRateText(const DecompteVat &vat)
{
    // When no rate was applied, the label stands alone and is not formatted as a percentage.
    if (vat.rateApplied.empty())
        return vat.rateLabel;
    std::string text = percentage(vat.rateApplied);
    // labelIsTheRate leaves out the parenthesis when the label would only repeat the formatted
    // rate.
    if (!vat.labelIsTheRate)
        text += " (" + words(decompte::typedRate, vat.rateLabel) + ')';
    return text;
}

std::string conversionLine()
{
    // Both sides of the rate go through the same euros() and francs() formatters as the décompte's
    // figures, so the line writes them the same way.
    return "Conversion au taux fixe de " + euros("1") + " = " + francs(francsPerEuroText)
           + ", au centime le plus proche";
}

std::string dateLine(const DecompteStamp &stamp)
{
    return words(decompte::date, stamp.dateTime);
}

std::string doneOnLine(const DecompteStamp &stamp)
{
    return words(decompte::doneOn, stamp.date);
}

std::string ratesHeadingLine(const DecompteStamp &stamp)
{
    return std::string(decompte::ratesInForce) + " (" + words(decompte::fingerprint, stamp.fingerprint) + ')';
}

std::string versionLine(const DecompteStamp &stamp)
{
    return stamp.version + ", " + words(decompte::build, stamp.build);
}

} // namespace tarvel
