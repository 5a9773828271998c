#include "ScreenReaderTexts.h"

#include "BracketSchedule.h"
#include "MainWindowLayout.h"
#include "TextConversion.h"
#include "WindowCaptions.h"

#include <QLabel>
#include <QTabWidget>

#include <string_view>

namespace tarvel {

namespace {

// The columns of the bracket panels.
const QString baseColumn = QStringLiteral("base");
const QString dutyColumn = QStringLiteral("droit");
const QString feeColumn = QStringLiteral("émolument");

// A caption as a reader should say it: up to its colon ("Tranche de 1 à
// 7 000 Fr :" gives "Tranche de 1 à 7 000 Fr", "Résultat :" "Résultat").
// The captions are those the layout shows beside the panels, from the same
// source: the bracket tables and the window's captions.
QString spoken(std::string_view caption)
{
    return toQString(caption).section(u':', 0, 0).trimmed();
}

QString pageTitle(const MainWindowControls &c, const QWidget *page)
{
    return c.PageControl->tabText(c.PageControl->indexOf(page)).remove(u'&');
}

// A figure as a reader should say it: the panel's text without its blanks,
// with the decimal comma of French ("888,00"), not the full stop that a
// reader reads out as "point".
QString figure(const MainWindowControls &c, Slot slot)
{
    return c.panel(slot)->text().trimmed().replace(u'.', u',');
}

void describeBrackets(const MainWindowControls &c, const BracketSchedule &schedule, const QString &chargeColumn)
{
    for (const Bracket &bracket : schedule.brackets()) {
        const QString caption = spoken(bracket.caption);
        c.panel(bracket.baseSlot)->setAccessibleDescription(caption + QStringLiteral(" : ") + baseColumn);
        c.panel(bracket.feeSlot)->setAccessibleDescription(caption + QStringLiteral(" : ") + chargeColumn);
    }
}

void describeByCaptionAndPage(const MainWindowControls &c, const QWidget *page, Slot slot, std::string_view caption)
{
    c.panel(slot)->setAccessibleDescription(spoken(caption) + QStringLiteral(", ") + pageTitle(c, page));
}

QString beforeTax(const QString &figureText)
{
    return figureText + QStringLiteral(" francs hors taxe");
}

} // namespace

void describeResultPanels(const MainWindowControls &c)
{
    describeBrackets(c, BracketSchedule::proportionalDuty(), dutyColumn);
    describeByCaptionAndPage(c, c.Tab1, Slot::Res1, caption::pageTotal);
    describeBrackets(c, BracketSchedule::fees(), feeColumn);
    describeByCaptionAndPage(c, c.Tab2, Slot::Res2, caption::pageTotal);
    describeByCaptionAndPage(c, c.Tab3, Slot::Panel12, caption::vatTax);
    describeByCaptionAndPage(c, c.Tab3, Slot::Panel13, caption::vatTotal);
}

QString resultOfPageShown(const MainWindowControls &c, bool noticeShown)
{
    const QWidget *page = c.PageControl->currentWidget();
    QString result;
    if (page == c.Tab1)
        result = beforeTax(figure(c, Slot::Res1));
    else if (page == c.Tab2)
        result = beforeTax(figure(c, Slot::Res2)) + (noticeShown ? QStringLiteral(", avec avis") : QString());
    else
        result = QStringLiteral("taxe %1 francs, total %2 francs toutes taxes comprises")
                     .arg(figure(c, Slot::Panel12), figure(c, Slot::Panel13));
    return pageTitle(c, page) + QStringLiteral(" : ") + result;
}

QString noResultOnPageShown(const MainWindowControls &c)
{
    return pageTitle(c, c.PageControl->currentWidget()) + QStringLiteral(" : aucun résultat");
}

} // namespace tarvel
