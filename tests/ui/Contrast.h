#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRadioButton>
#include <QRegion>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Contrast as the eye meets it, measured on what a window has drawn (its
// grab), not computed from its palette: WCAG's relative luminance of the text
// pixels against the background pixels around them.
namespace contrast {

inline double luminance(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

// From 1 (the same) to 21 (black against white).
inline double ratio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline QString figure(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(":1");
}

struct Reading {
    double ratio = 1;
    QRgb text = 0;
    QRgb background = 0;
    bool inked() const { return text != background; }
};

// The background is the colour that covers most of `region`; the text, the
// colour that stands out most from it among those that cover at least three
// pixels (a glyph's full-strength core; its smoothed edges lie in between).
inline Reading readText(const QImage &image, const QRegion &region)
{
    QHash<QRgb, int> counts;
    for (const QRect &rect : region) {
        const QRect r = rect.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    Reading reading;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            reading.background = reading.text = it.key();
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double r = ratio(it.key(), reading.background);
        if (it.value() >= 3 && r > reading.ratio) {
            reading.ratio = r;
            reading.text = it.key();
        }
    }
    return reading;
}

// The part of `control` that nothing else covers: its children and the
// siblings laid over it (as a total over its caption) are taken out.
inline QRegion uncovered(const QWidget &control, const QRect &inControl)
{
    QRegion region(inControl);
    for (const QObject *object : control.children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (child && child->isVisible())
            region -= child->geometry();
    }
    if (const QWidget *parent = control.parentWidget()) {
        const QObjectList siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(&control)) + 1; i < siblings.size(); ++i) {
            const auto *sibling = qobject_cast<const QWidget *>(siblings[i]);
            if (sibling && sibling->isVisible() && !sibling->isWindow())
                region -= sibling->geometry().translated(-control.pos());
        }
    }
    return region;
}

// Where a control draws its text, in its own coordinates: a label's inside
// (its bevel left out), an edit's inside its frame, a radio item's text
// beside its round box. Empty for a control that shows no text.
inline QRegion textArea(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text().trimmed().isEmpty() ? QRegion() : uncovered(control, label->contentsRect());
    if (qobject_cast<const QLineEdit *>(&control))
        return control.rect().adjusted(3, 3, -3, -3);
    if (const auto *radio = qobject_cast<const QRadioButton *>(&control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (const auto *box = qobject_cast<const QGroupBox *>(&control)) {
        if (box->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    }
    return {};
}

struct Measure {
    QString name;
    Reading reading;
};

// Every text that `window` shows, each measured on its grab: labels, panels,
// edits, links, radio items, group box titles and the tabs' captions.
inline QList<Measure> measureTexts(QWidget &window)
{
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<Measure> measures;
    const auto measure = [&](const QString &name, const QWidget &control, const QRegion &area) {
        if (!area.isEmpty())
            measures.append({name, readText(image, area.translated(control.mapTo(&window, QPoint())))});
    };
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (!control->isVisible() || control->isWindow())
            continue;
        const QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                              : control->objectName();
        measure(name, *control, textArea(*control));
        if (auto *tabs = qobject_cast<QTabBar *>(control)) {
            for (int i = 0; i < tabs->count(); ++i)
                measure(QStringLiteral("tab \"%1\"").arg(tabs->tabText(i)), *tabs, tabs->tabRect(i).adjusted(4, 4, -4, -4));
        }
    }
    return measures;
}

// Pixels whose colour with the focus stands out from their colour without it
// by at least `least`: a focus frame's pixels.
inline int standingOut(const QImage &before, const QImage &after, double least)
{
    int count = 0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y) {
        for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
            if (ratio(before.pixel(x, y), after.pixel(x, y)) >= least)
                ++count;
        }
    }
    return count;
}

} // namespace contrast
