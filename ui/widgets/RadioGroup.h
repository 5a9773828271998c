#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

namespace tarvel {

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
    QList<QRadioButton *> items_;
};

} // namespace tarvel
