#include "ScreenReaderTexts.h"

#include "BracketSchedule.h"
#include "MainWindowLayout.h"

#include <QLabel>
#include <QTabWidget>

namespace tarvel {

namespace {

// The columns of the bracket panels.
const QString baseColumn = QStringLiteral("base");
const QString dutyColumn = QStringLiteral("droit");
const QString feeColumn = QStringLiteral("émolument");

// The first row label of each schedule's page: Label1 to Label5 for the
// duty, Label9 to Label17 for the fees.
constexpr int firstDutyRowLabel = 1;
constexpr int firstFeeRowLabel = 9;

// A caption as a reader should say it: up to its colon, without the blanks
// that a panel lies over ("Résultat :", blanks, "Fr HT" gives "Résultat").
QString captionOf(const QWidget *page, const QString &labelName)
{
    const auto *label = page->findChild<const QLabel *>(labelName);
    return label ? label->text().section(u':', 0, 0).trimmed() : QString();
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

void describeBrackets(const MainWindowControls &c, const QWidget *page, const BracketSchedule &schedule,
                      int firstRowLabel, const QString &chargeColumn)
{
    int row = firstRowLabel;
    for (const Bracket &bracket : schedule.brackets()) {
        const QString caption = captionOf(page, QStringLiteral("Label%1").arg(row++));
        c.panel(bracket.baseSlot)->setAccessibleDescription(caption + QStringLiteral(" : ") + baseColumn);
        c.panel(bracket.feeSlot)->setAccessibleDescription(caption + QStringLiteral(" : ") + chargeColumn);
    }
}

void describeByCaptionAndPage(const MainWindowControls &c, const QWidget *page, Slot slot,
                              const QString &labelName)
{
    c.panel(slot)->setAccessibleDescription(captionOf(page, labelName) + QStringLiteral(", ") + pageTitle(c, page));
}

QString beforeTax(const QString &figureText)
{
    return figureText + QStringLiteral(" francs hors taxe");
}

} // namespace

void describeResultPanels(const MainWindowControls &c)
{
    describeBrackets(c, c.Tab1, BracketSchedule::proportionalDuty(), firstDutyRowLabel, dutyColumn);
    describeByCaptionAndPage(c, c.Tab1, Slot::Res1, QStringLiteral("StaticText2"));
    describeBrackets(c, c.Tab2, BracketSchedule::fees(), firstFeeRowLabel, feeColumn);
    describeByCaptionAndPage(c, c.Tab2, Slot::Res2, QStringLiteral("StaticText3"));
    describeByCaptionAndPage(c, c.Tab3, Slot::Panel12, QStringLiteral("Label7"));
    describeByCaptionAndPage(c, c.Tab3, Slot::Panel13, QStringLiteral("Label8"));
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
