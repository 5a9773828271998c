#include "ControlFactory.h"

#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include <limits>

namespace tarvel::controls {

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &geometry, const QString &text,
                 Qt::Alignment alignment)
{
    auto *label = place(new QLabel(text, parent), name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

void fitLabel(QLabel &label, const QString &name, QPoint topLeft, look::FontStyle style)
{
    label.setObjectName(name);
    QFont font = label.font();
    font.setBold(style != look::FontStyle::Regular);
    font.setItalic(style == look::FontStyle::BoldItalic);
    label.setFont(font);
    label.move(topLeft);
    label.adjustSize();
}

QLabel *addFittedLabel(QWidget *parent, const QString &name, QPoint topLeft, const QString &text,
                       look::FontStyle style)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    fitLabel(*label, name, topLeft, style);
    return label;
}

QFrame *addFrame(QWidget *parent, const QString &name, const QRect &geometry, look::Bevel bevel)
{
    auto *frame = place(new QFrame(parent), name, geometry);
    look::setBevel(*frame, bevel);
    return frame;
}

QLineEdit *addEdit(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font,
                   look::Ink ink)
{
    auto *edit = place(new QLineEdit(parent), name, geometry);
    // QLineEdit keeps 32767 characters by default and drops the rest without
    // a word: a stored rate or a pasted amount would be read, and written
    // back, cut.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setFont(font);
    look::setTextColour(*edit, ink);
    return edit;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QRect &geometry, const QString &caption,
                       const QIcon &glyph)
{
    auto *button = place(new QPushButton(glyph, caption, parent), name, geometry);
    button->setIconSize({16, 16});
    return button;
}

void makeCancelButton(QPushButton *button)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), button->window());
    QObject::connect(escape, &QShortcut::activated, button, &QPushButton::click);
}

QWidget *addPage(QTabWidget *pages, const QString &name, const QString &title)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    // Today's styles draw a page a shade lighter than the window, as light
    // as the light edge of a lowered bevel, which then vanishes.
    page->setBackgroundRole(QPalette::Window);
    page->setAutoFillBackground(true);
    pages->addTab(page, title);
    return page;
}

} // namespace tarvel::controls
