#pragma once

#include <QLabel>

class QMouseEvent;

namespace tarvel {

// A label that works as a link: blue, underlined, with the hand cursor, and
// `clicked` when the left button is pressed and released over it.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

} // namespace tarvel
