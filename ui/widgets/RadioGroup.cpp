/*
 * Lays radio items in one column inside a group box, giving each a button-group id equal to its
 * position, so the group's checked id serves as the item index; the column is laid out again
 * whenever the box is resized or its font changes.
 */
#include "RadioGroup.h"

#include "AccessibleWidgets.h"

#include <QEvent>
#include <QFontMetrics>

namespace tarvel {

RadioItem::RadioItem(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    installAccessibleWidgets();
}

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent)
{
    group_.setExclusive(true);
    for (const QString &text : items) {
        auto *item = new RadioItem(text, this);
        // The id is the index the item gets in items_, 0 for the first.
        group_.addButton(item, static_cast<int>(items_.size()));
        items_.append(item);
    }
    arrangeItems();
}

int RadioGroup::itemIndex() const
{
    // checkedId gives -1 when no item is checked.
    return group_.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    items_.at(index)->setChecked(true);
}

QString RadioGroup::itemText(int index) const
{
    return items_.at(index)->text();
}

void RadioGroup::setItemText(int index, const QString &text)
{
    items_.at(index)->setText(text);
}

void RadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrangeItems();
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrangeItems();
}

// The items share the height left under the caption (one text line and a
// margin of 5); what does not divide evenly goes half above, half below.
void RadioGroup::arrangeItems()
{
    if (items_.isEmpty())
        return;
    const int lineHeight = QFontMetrics(font()).height();
    const int room = height() - lineHeight - 5;
    const int count = static_cast<int>(items_.size());
    // For a box 80 high with a 16-pixel line and 3 items: room is 59, each item 19 high, top 16 +
    // 1 + 1 = 18.
    const int itemHeight = room / count;
    const int top = lineHeight + 1 + (room % count) / 2;
    for (int i = 0; i < count; ++i)
        items_[i]->setGeometry(8, top + i * itemHeight, width() - 10, itemHeight);
}

} // namespace tarvel
