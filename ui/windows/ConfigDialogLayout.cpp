#include "ConfigDialogLayout.h"

#include "ControlLook.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace tarvel {

namespace {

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

// Today's styles pad a tab caption with some 24 pixels, and the three
// captions then overflow the page control's 313 pixels behind scroll arrows.
// The narrower padding of older desktops lets them sit side by side.
constexpr int compactTabPadding = 10;

class CompactTabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return compactTabPadding;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void useCompactTabs(QTabWidget *pageControl)
{
    auto *style = new CompactTabStyle(QApplication::style()->name());
    style->setParent(pageControl);
    pageControl->tabBar()->setStyle(style);
}

constexpr int firstDutyField = 6;
constexpr int firstVatField = 1;
constexpr int panelsPerPage = 5;

// A caption's blanks were counted for the narrower bitmap font of its time.
// Where today's font would run "Taux n°k :" under the field, the caption moves
// away from the right edge it is aligned to, just enough to show in full with
// this gap, as long as "%" stays clear of the field's other side.
constexpr int captionGap = 2;

void keepCaptionBesideField(QLabel *caption, const QRect &fieldInCaption)
{
    const QFontMetrics metrics(caption->font());
    const QString text = caption->text();
    const int right = caption->contentsRect().right() + 1;
    const int prefixEnd = right - metrics.horizontalAdvance(text.mid(text.indexOf(QStringLiteral("  "))));
    const int percentStart = right - metrics.horizontalAdvance(u'%');
    const int overlap = prefixEnd + captionGap - fieldInCaption.left();
    const int room = percentStart - (fieldInCaption.right() + 1);
    caption->setIndent(std::clamp(overlap, 0, std::max(room, 0)));
}

// Captions and fields of Tab1 and Tab3.
QFont panelFont()
{
    return look::pixelFont(fontFamily::msSansSerif, 13, look::FontStyle::Bold);
}

// "Taux n°1 :", blanks for the field to cover, "%".
QString rateCaption(int number, int blanks)
{
    return QStringLiteral("Taux n°%1 :").arg(number) + QString(blanks, u' ') + u'%';
}

// The captions beside a field are panel texts that a screen reader cannot tie
// to it, so the field carries the name of its rate itself.
QString rateAccessibleName(const QString &pageCaption, int number)
{
    return pageCaption + QStringLiteral(" n°%1").arg(number);
}

QLineEdit *addField(QWidget *parent, int fieldNumber, const QRect &geometry, const QFont &font,
                    const QString &accessibleName)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("Edit%1").arg(fieldNumber));
    field->setGeometry(geometry);
    field->setFont(font);
    look::setTextColour(*field, look::blue);
    field->setAccessibleName(accessibleName);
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
    auto *panel = new QLabel(rateCaption(row, 31), page);
    panel->setObjectName(QStringLiteral("Panel%1").arg(panelNumber));
    panel->setTextFormat(Qt::PlainText);
    look::setBevel(*panel, look::Bevel::Lowered);
    panel->setIndent(0);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setFont(panelFont());
    panel->setGeometry(40, 8 + 32 * (row - 1), 225, 26);
    return panel;
}

// Tab1 and Tab3: five sunken panels, one per rate, each holding its field.
// Panels and fields share their numbers on both pages.
QWidget *addPanelPage(QTabWidget *pageControl, const QString &pageName, const QString &caption,
                      int firstField, RateFields &fields)
{
    auto *page = new QWidget;
    page->setObjectName(pageName);
    for (int row = 1; row <= panelsPerPage; ++row) {
        const int number = firstField + row - 1;
        QLabel *panel = addSunkenPanel(page, number, row);
        QLineEdit *field = addField(panel, number, panelFieldGeometry(number), panelFont(),
                                    rateAccessibleName(caption, row));
        keepCaptionBesideField(panel, field->geometry());
        fields[static_cast<std::size_t>(number - 1)] = field;
    }
    pageControl->addTab(page, caption);
    return page;
}

QLabel *addFeeLabel(QWidget *panel, int row)
{
    auto *label = new QLabel(rateCaption(row, 21), panel);
    label->setObjectName(QStringLiteral("Label%1").arg(row));
    label->setTextFormat(Qt::PlainText);
    label->setIndent(0);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(configDialogFont());
    label->setGeometry(feeRows[static_cast<std::size_t>(row - 1)].label);
    return label;
}

// Tab2: one sunken panel with the nine fee rates in two columns. The labels
// come first so that the fields lie over their blanks.
QWidget *addFeePage(QTabWidget *pageControl, RateFields &fields)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Tab2"));
    auto *panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("Panel11"));
    look::setBevel(*panel, look::Bevel::Lowered);
    panel->setGeometry(16, 12, 273, 145);
    std::array<QLabel *, RateSet::feeCount> labels{};
    for (int row = 1; row <= RateSet::feeCount; ++row)
        labels[static_cast<std::size_t>(row - 1)] = addFeeLabel(panel, row);
    for (int row = 1; row <= RateSet::feeCount; ++row) {
        const int number = firstFeeField + row - 1;
        QLabel *label = labels[static_cast<std::size_t>(row - 1)];
        const QRect geometry(feeRows[static_cast<std::size_t>(row - 1)].field, feeFieldSize);
        QLineEdit *field = addField(panel, number, geometry, configDialogFont(),
                                    rateAccessibleName(feePageCaption, row));
        keepCaptionBesideField(label, geometry.translated(-label->pos()));
        fields[static_cast<std::size_t>(number - 1)] = field;
    }
    pageControl->addTab(page, feePageCaption);
    return page;
}

} // namespace

QFont configDialogFont()
{
    return look::pixelFont(fontFamily::msSansSerif, 11, look::FontStyle::Regular);
}

ConfigPages addConfigPages(QTabWidget *pageControl)
{
    useCompactTabs(pageControl);
    ConfigPages pages;
    pages.Tab1 = addPanelPage(pageControl, QStringLiteral("Tab1"), dutyPageCaption, firstDutyField, pages.fields);
    pages.Tab2 = addFeePage(pageControl, pages.fields);
    pages.Tab3 = addPanelPage(pageControl, QStringLiteral("Tab3"), vatPageCaption, firstVatField, pages.fields);
    return pages;
}

void setConfigFocusOrder(QTabWidget *pageControl, const RateFields &fields, QPushButton *ok,
                         QPushButton *cancel)
{
    std::vector<QWidget *> chain{pageControl};
    const auto appendPage = [&](const auto &order) {
        for (const int number : order)
            chain.push_back(fields[static_cast<std::size_t>(number - 1)]);
    };
    appendPage(dutyPageFocusOrder);
    appendPage(feePageFocusOrder);
    appendPage(vatPageFocusOrder);
    chain.push_back(ok);
    chain.push_back(cancel);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace tarvel
