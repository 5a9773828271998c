#include "ConfigDialogLayout.h"

#include "ButtonGlyph.h"
#include "CaptionAroundControl.h"
#include "ControlFactory.h"
#include "ControlLook.h"
#include "FocusFrameStyle.h"
#include "PageControl.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

// The glyphs are compiled into a static library, where nothing else would
// pull their registration into the program. Registering twice is harmless.
static void registerConfigGlyphs()
{
    Q_INIT_RESOURCE(config_glyphs);
}

namespace tarvel {

namespace {

using look::FontStyle;
using look::pixelFont;

constexpr QSize clientSize{408, 214};

const QString dutyPageCaption = QStringLiteral("Taux du droit proportionnel");
const QString feePageCaption = QStringLiteral("Taux émoluments");
const QString vatPageCaption = QStringLiteral("Taux de TVA");

// Focus order of each page, by field number.
constexpr std::array<int, 5> dutyPageFocusOrder{6, 7, 8, 9, 10};
constexpr std::array<int, 9> feePageFocusOrder{11, 12, 13, 15, 14, 19, 18, 17, 16};
constexpr std::array<int, 5> vatPageFocusOrder{1, 2, 3, 4, 5};

// Tab2: each fee rate's caption box and the top-left corner of its field,
// inside Panel11; rates 1..5 in the left column, 6..9 in the right one.
struct FeeRow {
    QRect label;
    QPoint field;
};
const std::array<FeeRow, RateSet::feeCount> feeRows{{
    {{8, 16, 121, 13}, {72, 13}},
    {{8, 43, 121, 13}, {72, 40}},
    {{8, 66, 121, 13}, {72, 64}},
    {{8, 90, 121, 13}, {72, 88}},
    {{8, 112, 121, 13}, {72, 112}},
    {{136, 16, 129, 13}, {208, 13}},
    {{136, 43, 129, 13}, {208, 40}},
    {{136, 66, 129, 13}, {208, 64}},
    {{136, 90, 129, 13}, {208, 88}},
}};
constexpr QSize feeFieldSize{49, 21};
constexpr int firstFeeField = 11;

constexpr int firstDutyField = 6;
constexpr int firstVatField = 1;
constexpr int panelsPerPage = 5;

// Today's styles pad a tab caption with some 24 pixels, and the three
// captions then overflow the page control's 313 pixels behind scroll arrows.
// The narrower padding of older desktops lets them sit side by side.
constexpr int compactTabPadding = 10;

class CompactTabStyle : public FocusFrameStyle {
public:
    using FocusFrameStyle::FocusFrameStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return compactTabPadding;
        return FocusFrameStyle::pixelMetric(metric, option, widget);
    }
};

void useCompactTabs(QTabWidget *pageControl)
{
    auto *style = new CompactTabStyle(QApplication::style()->name());
    style->setParent(pageControl);
    pageControl->tabBar()->setStyle(style);
}

// Captions and fields of Tab1 and Tab3.
QFont panelFont()
{
    return pixelFont(fontFamily::msSansSerif, 13, FontStyle::Bold);
}

// "Taux n°1 :", blanks for the field to cover, "%".
QString rateCaption(int number, int blanks)
{
    return QStringLiteral("Taux n°%1 :").arg(number) + QString(blanks, u' ') + u'%';
}

// The captions beside a field are panel texts that a screen reader cannot tie
// to it, so the field carries the name of its rate itself.
QLineEdit *addField(QWidget *parent, int fieldNumber, const QRect &geometry, const QFont &font,
                    const QString &pageCaption, int rate)
{
    QLineEdit *field = controls::addEdit(parent, QStringLiteral("Edit%1").arg(fieldNumber), geometry, font,
                                         look::blue);
    field->setAccessibleName(pageCaption + QStringLiteral(" n°%1").arg(rate));
    return field;
}

// Edit2..Edit5 sit one pixel higher in their panels and are two pixels taller.
QRect panelFieldGeometry(int fieldNumber)
{
    if (fieldNumber >= 2 && fieldNumber <= 5)
        return {96, 1, 105, 24};
    return {96, 2, 105, 22};
}

QLabel *addSunkenPanel(QWidget *page, int panelNumber, int row)
{
    QLabel *panel = controls::addLabel(page, QStringLiteral("Panel%1").arg(panelNumber),
                                       QRect(40, 8 + 32 * (row - 1), 225, 26), rateCaption(row, 31),
                                       Qt::AlignRight | Qt::AlignVCenter);
    look::setBevel(*panel, look::Bevel::Lowered);
    panel->setFont(panelFont());
    return panel;
}

// Tab1 and Tab3: five sunken panels, one per rate, each holding its field.
// Panels and fields share their numbers on both pages.
QWidget *addPanelPage(QTabWidget *pageControl, const QString &pageName, const QString &caption,
                      int firstField, RateFields &fields)
{
    QWidget *page = controls::addPage(pageControl, pageName, caption);
    for (int row = 1; row <= panelsPerPage; ++row) {
        const int number = firstField + row - 1;
        QLabel *panel = addSunkenPanel(page, number, row);
        QLineEdit *field = addField(panel, number, panelFieldGeometry(number), panelFont(), caption, row);
        keepCaptionClearOf(*panel, field->geometry());
        fields[static_cast<std::size_t>(number - 1)] = field;
    }
    return page;
}

// Tab2: one sunken panel with the nine fee rates in two columns. The labels
// come first so that the fields lie over their blanks.
QWidget *addFeePage(QTabWidget *pageControl, RateFields &fields)
{
    QWidget *page = controls::addPage(pageControl, QStringLiteral("Tab2"), feePageCaption);
    QFrame *panel = controls::addFrame(page, QStringLiteral("Panel11"), {16, 12, 273, 145}, look::Bevel::Lowered);
    std::array<QLabel *, RateSet::feeCount> labels{};
    for (int row = 1; row <= RateSet::feeCount; ++row) {
        labels[static_cast<std::size_t>(row - 1)] =
            controls::addLabel(panel, QStringLiteral("Label%1").arg(row), feeRows[static_cast<std::size_t>(row - 1)].label,
                               rateCaption(row, 21), Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int row = 1; row <= RateSet::feeCount; ++row) {
        const int number = firstFeeField + row - 1;
        QLabel *label = labels[static_cast<std::size_t>(row - 1)];
        const QRect geometry(feeRows[static_cast<std::size_t>(row - 1)].field, feeFieldSize);
        QLineEdit *field = addField(panel, number, geometry, look::windowFont(), feePageCaption, row);
        keepCaptionClearOf(*label, geometry.translated(-label->pos()));
        fields[static_cast<std::size_t>(number - 1)] = field;
    }
    return page;
}

void createPages(ConfigDialogControls &c, QWidget *client)
{
    c.PageControl1 = controls::place(new PageControl(client), QStringLiteral("PageControl1"), {8, 8, 313, 201});
    c.PageControl1->setTabPosition(QTabWidget::North);
    useCompactTabs(c.PageControl1);
    c.Tab1 = addPanelPage(c.PageControl1, QStringLiteral("Tab1"), dutyPageCaption, firstDutyField, c.fields);
    c.Tab2 = addFeePage(c.PageControl1, c.fields);
    c.Tab3 = addPanelPage(c.PageControl1, QStringLiteral("Tab3"), vatPageCaption, firstVatField, c.fields);
}

void createButtons(ConfigDialogControls &c, QWidget *client)
{
    registerConfigGlyphs();
    c.BitBtn1 = controls::addButton(client, QStringLiteral("BitBtn1"), {328, 8, 75, 25}, QStringLiteral("OK"),
                                    buttonGlyph(QStringLiteral(":/config/ok.xpm")));
    c.BitBtn1->setDefault(true);
    c.BitBtn2 = controls::addButton(client, QStringLiteral("BitBtn2"), {328, 40, 75, 25},
                                    QStringLiteral("Annuler"), buttonGlyph(QStringLiteral(":/config/annuler.xpm")));
}

// Hidden pages drop out of the chain by themselves.
void setFocusOrder(const ConfigDialogControls &c)
{
    std::vector<QWidget *> chain{c.PageControl1};
    const auto appendPage = [&](const auto &order) {
        for (const int number : order)
            chain.push_back(c.fields[static_cast<std::size_t>(number - 1)]);
    };
    appendPage(dutyPageFocusOrder);
    appendPage(feePageFocusOrder);
    appendPage(vatPageFocusOrder);
    chain.push_back(c.BitBtn1);
    chain.push_back(c.BitBtn2);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace

ConfigDialogControls buildConfigDialogControls(QWidget *client)
{
    client->setFixedSize(clientSize);
    ConfigDialogControls c;
    createPages(c, client);
    createButtons(c, client);
    setFocusOrder(c);
    return c;
}

} // namespace tarvel
