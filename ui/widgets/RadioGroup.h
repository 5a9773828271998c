#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QStringList>

namespace tarvel {

// An item of a RadioGroup. A screen reader meets it through the program's
// own accessible interface (AccessibleWidgets): its "Toggle" clicks it, as
// the user's click does, so that the group's handler runs.
class RadioItem : public QRadioButton {
    Q_OBJECT

public:
    RadioItem(const QString &text, QWidget *parent);
};

// A captioned group of radio buttons with one item index, laid out in one
// column that shares the height below the caption evenly. The item index is
// -1 when no item is checked. A click by the user on an item is reported by
// buttons().idClicked(index); setting the index from code reports nothing.
class RadioGroup : public QGroupBox {
public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent);

    int itemIndex() const;
    void setItemIndex(int index); // index from 0 to the number of items - 1

    QString itemText(int index) const;
    // Relabels an item in place; the checked item stays checked.
    void setItemText(int index, const QString &text);

    QButtonGroup &buttons() { return group_; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrangeItems();

    QButtonGroup group_;
    QList<RadioItem *> items_;
};

} // namespace tarvel
