/*
 * Lays out the main window's client area at fixed pixel positions, so that the absolute geometries
 * below hold. The shared controls and the three tab pages are built first, and then each page is
 * filled on its own tab. Every result figure is a framed QLabel, stored in
 * MainWindowControls::panels at its Slot index, and handlers later reach it through panel(slot).
 * Page rows are made from consecutive Slot values through slotAt. After the pages are built, the
 * VAT page is made current and the keyboard focus order is chained through every control that
 * takes input.
 */
#include "MainWindowLayout.h"

#include "BracketSchedule.h"
#include "ButtonGlyph.h"
#include "CaptionAroundControl.h"
#include "ControlFactory.h"
#include "ControlLook.h"
#include "PageControl.h"
#include "RadioGroup.h"
#include "TextConversion.h"
#include "WindowCaptions.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace tarvel {

namespace {

using controls::addFrame;
using controls::addLabel;
using controls::place;
using look::Bevel;
using look::FontStyle;
using look::pixelFont;

// Figures are right-aligned and vertically centred, so decimal places line up down a column.
constexpr Qt::Alignment panelAlignment = Qt::AlignRight | Qt::AlignVCenter;

// A result panel is a framed label, so that a screen reader reads its figure.
QLabel *addPanel(MainWindowControls &c, QWidget *parent, Slot slot, const QRect &geometry,
                 Bevel bevel, const QFont &font, std::optional<look::Ink> ink = {})
{
    // The panel's objectName is slotName(slot) read as Latin-1, and its text starts as "0.00"
    // until a calculation writes it.
    auto *panel = addLabel(parent, QString::fromLatin1(slotName(slot)), geometry,
                           QStringLiteral("0.00"), panelAlignment);
    look::setBevel(*panel, bevel);
    panel->setFont(font);
    // Without an ink, the panel keeps the default text colour.
    if (ink)
        look::setTextColour(*panel, *ink);
    // Records the label under its slot. Adding the same slot twice would replace the earlier
    // pointer in the array.
    c.panels[static_cast<std::size_t>(slot)] = panel;
    return panel;
}

// Depends on the Slot enumerators of a column having consecutive values: slotAt(Slot::Panel6, 2)
// is the enumerator whose value is Panel6's plus 2.
Slot slotAt(Slot first, int offset)
{
    return static_cast<Slot>(static_cast<int>(first) + offset);
}

// "Résultat :", the blanks that the total lies over, "Fr HT".
QString resultCaption()
{
    // The 49 blanks make room on the caption's single line for the total's panel, which is placed
    // over them.
    return toQString(caption::pageTotal) + QString(49, u' ') + QStringLiteral("Fr HT");
}

// A page's total, lying over the blanks of its caption: "Résultat :" shows
// whole left of it and "Fr HT" right of it.
void addTotal(MainWindowControls &c, QWidget *page, const QString &captionName, const QRect &captionGeometry,
              Slot total, const QRect &totalGeometry, const QFont &totalFont)
{
    QLabel *caption = addLabel(page, captionName, captionGeometry, resultCaption());
    caption->setFont(pixelFont(fontFamily::arial, 13, FontStyle::BoldItalic));
    look::setTextColour(*caption, look::blue);
    addPanel(c, page, total, totalGeometry, Bevel::LoweredThick, totalFont, look::blue);
    // keepCaptionClearOf receives the total's rectangle in the caption's own coordinates. On the
    // duty page, (184,152,177,33) minus the caption's top-left (80,161) gives (104,-9,177,33).
    keepCaptionClearOf(*caption, totalGeometry.translated(-captionGeometry.topLeft()));
}

void createWindowControls(MainWindowControls &c, QWidget *client)
{
    auto *bevel = place(new QFrame(client), QStringLiteral("Bevel1"), QRect(0, 0, 433, 9));
    look::setBevel(*bevel, Bevel::Line);
    bevel->setFrameRect(QRect(0, 0, 433, 2)); // the line at the top edge only

    auto *title = addLabel(client, QStringLiteral("PanelTitre"), QRect(8, 7, 417, 41),
                           QStringLiteral("Calculs de Droit proportionnel et des Emoluments"),
                           Qt::AlignCenter);
    look::setBevel(*title, Bevel::Raised);
    title->setFont(pixelFont(fontFamily::comicSans, 16, FontStyle::Regular));

    // PageControl fills the band between the title, which ends at y 48, and the amount row at y
    // 288. Its tabs sit at the bottom edge.
    c.PageControl = place(new PageControl(client), QStringLiteral("PageControl"), QRect(8, 56, 417, 225));
    c.PageControl->setTabPosition(QTabWidget::South);
    c.Tab1 = controls::addPage(c.PageControl, QStringLiteral("Tab1"), toQString(caption::dutyPage));
    c.Tab2 = controls::addPage(c.PageControl, QStringLiteral("Tab2"), toQString(caption::feePage));
    c.Tab3 = controls::addPage(c.PageControl, QStringLiteral("Tab3"), toQString(caption::vatPage));

    auto *amountCaption = addLabel(client, QStringLiteral("StaticText1"), QRect(16, 292, 60, 20),
                                   QStringLiteral("Somme :"), Qt::AlignLeft | Qt::AlignTop);
    amountCaption->setFont(pixelFont(fontFamily::arial, 13, FontStyle::BoldItalic));

    c.Saisie = controls::addEdit(client, QStringLiteral("Saisie"), QRect(88, 288, 113, 26),
                                 pixelFont(fontFamily::arial, 15, FontStyle::Bold), look::red);
    amountCaption->setBuddy(c.Saisie); // names the edit for a screen reader

    c.BtEfface = controls::addButton(client, QStringLiteral("BtEfface"), QRect(208, 288, 65, 25),
                                     QStringLiteral("&Efface"), QIcon(QStringLiteral(":/main/cancel.xpm")));
    c.BtFermer = controls::addButton(client, QStringLiteral("BtFermer"), QRect(328, 288, 91, 25),
                                     QStringLiteral("&Quitter"), buttonGlyph(QStringLiteral(":/main/quit.xpm")));
}

void createDutyPage(MainWindowControls &c)
{
    QWidget *page = c.Tab1;
    auto *frame = addFrame(page, QStringLiteral("Panel14"), QRect(8, 16, 201, 123), Bevel::Grooved);
    // The loop reads brackets[0] to brackets[4], so this schedule is expected to have at least
    // five brackets.
    const auto brackets = BracketSchedule::proportionalDuty().brackets();
    const QFont panelFont = pixelFont(fontFamily::msSansSerif, 13, FontStyle::Bold);
    // Captions live in the frame at (8,16), while panels live on the page. For row 0, the caption
    // is at page y 24 and 13 high, which falls inside the panels' span from y 18 to 41. Each row
    // moves down 24 pixels.
    for (int k = 0; k < 5; ++k) {
        // Right edge at x 193 inside the frame.
        addLabel(frame, QStringLiteral("Label%1").arg(k + 1), QRect(8, 8 + 24 * k, 185, 13),
                 toQString(brackets[k].caption));
        const int y = 18 + 24 * k;
        // The left column uses the five slots from Panel1 and the right, red column the five from
        // Panel6. Row k fills one slot in each.
        addPanel(c, page, slotAt(Slot::Panel1, k), QRect(216, y, 97, 23), Bevel::Lowered, panelFont);
        addPanel(c, page, slotAt(Slot::Panel6, k), QRect(320, y, 81, 23), Bevel::Lowered, panelFont, look::red);
    }
    addTotal(c, page, QStringLiteral("StaticText2"), QRect(80, 161, 321, 20), Slot::Res1, QRect(184, 152, 177, 33),
             pixelFont(fontFamily::arial, 21, FontStyle::Bold));
}

void createFeePage(MainWindowControls &c)
{
    QWidget *page = c.Tab2;
    // The fee loop reads brackets[0] to brackets[8], so this schedule is expected to have at least
    // nine brackets.
    const auto brackets = BracketSchedule::fees().brackets();
    const QFont panelFont = pixelFont(fontFamily::msSansSerif, 11, FontStyle::Regular);
    // Nine rows 16 pixels apart, at y 0, 16, …, 128. The captions are named Label9 to Label17,
    // continuing after Label1–Label5 on the duty page and Label6–Label8 on the VAT page.
    for (int k = 0; k < 9; ++k) {
        const int y = 16 * k;
        addLabel(page, QStringLiteral("Label%1").arg(k + 9), QRect(8, y, 169, 13), toQString(brackets[k].caption));
        // The slots from Panel15 and from Panel24 form the two columns. Unlike the duty page,
        // these panels sit directly on the page.
        addPanel(c, page, slotAt(Slot::Panel15, k), QRect(192, y, 89, 17), Bevel::Grooved, panelFont);
        addPanel(c, page, slotAt(Slot::Panel24, k), QRect(304, y, 89, 17), Bevel::Grooved, panelFont, look::red);
    }
    addTotal(c, page, QStringLiteral("StaticText3"), QRect(80, 164, 321, 20), Slot::Res2, QRect(184, 160, 177, 25),
             pixelFont(fontFamily::arial, 16, FontStyle::Bold));
}

void createVatPage(MainWindowControls &c)
{
    QWidget *page = c.Tab3;
    // The frame holds the base edit and the two VAT result panels, one row each, at frame y 8, 40
    // and 72.
    auto *frame = addFrame(page, QStringLiteral("Panel11"), QRect(0, 7, 265, 106), Bevel::Grooved);
    const QFont captionFont = pixelFont(fontFamily::msSansSerif, 11, FontStyle::Bold);
    auto *baseCaption = addLabel(frame, QStringLiteral("Label6"), QRect(16, 14, 97, 13),
                                 toQString(caption::vatBase));
    auto *taxCaption = addLabel(frame, QStringLiteral("Label7"), QRect(16, 46, 97, 13),
                                toQString(caption::vatTax));
    auto *totalCaption = addLabel(frame, QStringLiteral("Label8"), QRect(16, 77, 97, 13),
                                  toQString(caption::vatTotal));
    for (QLabel *caption : {baseCaption, taxCaption, totalCaption})
        caption->setFont(captionFont);

    c.Edit1 = controls::addEdit(frame, QStringLiteral("Edit1"), QRect(120, 8, 137, 25),
                                pixelFont(fontFamily::msSansSerif, 16, FontStyle::Bold), look::red);
    // Edit1 starts with the same "0.00" text as the panels.
    c.Edit1->setText(QStringLiteral("0.00"));
    baseCaption->setBuddy(c.Edit1);

    // Panel12 sits on Label7's row (the tax) and Panel13 on Label8's row (the total), which is
    // larger and blue.
    addPanel(c, frame, Slot::Panel12, QRect(120, 40, 137, 25), Bevel::Lowered,
             pixelFont(fontFamily::msSansSerif, 16, FontStyle::Bold));
    addPanel(c, frame, Slot::Panel13, QRect(120, 72, 137, 25), Bevel::Lowered,
             pixelFont(fontFamily::msSansSerif, 19, FontStyle::Bold), look::blue);

    QStringList vatPlaceholders;
    // The five items read "--TVA--1--" to "--TVA--5--", so item index k-1 carries suffix k.
    for (int k = 1; k <= 5; ++k)
        vatPlaceholders << QStringLiteral("--TVA--%1--").arg(k);
    c.GroupeTVA = place(new RadioGroup(toQString(caption::vatChoices), vatPlaceholders, page),
                        QStringLiteral("GroupeTVA"), QRect(272, 0, 129, 113));
    c.GroupeTVA->setFont(pixelFont(fontFamily::msSansSerif, 13, FontStyle::Bold));
    // Both radio groups start with their first item chosen, so each has a choice before any click.
    c.GroupeTVA->setItemIndex(0);

    c.GroupeSource = place(new RadioGroup(toQString(caption::sources),
                                          {toQString(caption::sourceItems[0]), toQString(caption::sourceItems[1])},
                                          page),
                           QStringLiteral("GroupeSource"), QRect(272, 120, 129, 65));
    c.GroupeSource->setItemIndex(0);
}

void setFocusOrder(const MainWindowControls &c)
{
    QList<QWidget *> order{c.Saisie, c.PageControl};
    // Each radio item enters the chain on its own, so Tab passes through every item of GroupeTVA,
    // then of GroupeSource.
    for (RadioGroup *group : {c.GroupeTVA, c.GroupeSource}) {
        for (QAbstractButton *item : group->buttons().buttons())
            order << item;
    }
    order << c.Edit1 << c.BtEfface << c.BtFermer;
    // Chains consecutive pairs. With five VAT items and two source items, the list holds 2+5+2+3 =
    // 12 widgets and 11 pairs.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

MainWindowControls buildMainWindowControls(QWidget *client)
{
    // The fixed size keeps every absolute geometry below inside the client.
    client->setFixedSize(430, 317);
    MainWindowControls c;
    // Must run first, because it creates PageControl and Tab1–Tab3, which the page builders fill.
    createWindowControls(c, client);
    createDutyPage(c);
    createFeePage(c);
    createVatPage(c);
    // Set only after all three pages exist.
    c.PageControl->setCurrentWidget(c.Tab3);
    // Runs last, once every widget in the chain has been created.
    setFocusOrder(c);
    return c;
}

} // namespace tarvel
