// The focus frame of the program's style: once the keyboard has moved the
// focus, the focused tab, radio item, button or link shows a frame in the
// text colour, standing out by 3:1 from what it covers; the mouse shows none.

#include "ClickableLabel.h"
#include "Contrast.h"
#include "FocusFrameStyle.h"
#include "FontSubstitutes.h"
#include "PageControl.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Pixels that stand out from what they were without the focus by 3:1, the
// least a focus frame needs; Fusion's own tint of a button, a deeper blue
// over a light one, stays below.
int framePixels(const QImage &before, const QImage &after)
{
    return contrast::standingOut(before, after, 3.0);
}

} // namespace

class FocusFrameStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tarvel::installFontSubstitutes();
        tarvel::installFocusFrameStyle();
    }
    void keyboardFocusShows_data();
    void keyboardFocusShows();
    void mouseFocusShowsNoFrame();
};

void FocusFrameStyleTest::keyboardFocusShows_data()
{
    QTest::addColumn<int>("tabs"); // Tab presses from the edit
    QTest::newRow("tab") << 1;
    QTest::newRow("radio item") << 2;
    QTest::newRow("button") << 3;
    QTest::newRow("link") << 4;
}

void FocusFrameStyleTest::keyboardFocusShows()
{
    QFETCH(int, tabs);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *pages = new tarvel::PageControl;
    pages->addTab(new QWidget, QStringLiteral("Un"));
    pages->addTab(new QWidget, QStringLiteral("Deux"));
    auto *radio = new QRadioButton(QStringLiteral("20.60 %"));
    auto *button = new QPushButton(QStringLiteral("&Efface"));
    auto *link = new tarvel::ClickableLabel(QStringLiteral("https://example.org/"));
    for (QWidget *w : std::initializer_list<QWidget *>{edit, pages, radio, button, link})
        layout->addWidget(w);
    window.show();
    window.activateWindow();
    edit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWidget *target = QList<QWidget *>{pages->tabBar(), radio, button, link}.at(tabs - 1);
    const QImage unfocused = target->grab().toImage();
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);

    const int frame = framePixels(unfocused, target->grab().toImage());
    QVERIFY2(frame >= 20, qPrintable(QStringLiteral("%1 pixels stand out").arg(frame)));
}

void FocusFrameStyleTest::mouseFocusShowsNoFrame()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *button = new QPushButton(QStringLiteral("&Quitter"));
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    edit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QImage unfocused = button->grab().toImage();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->hasFocus());
    QCOMPARE(framePixels(unfocused, button->grab().toImage()), 0);
}

QTEST_MAIN(FocusFrameStyleTest)
#include "FocusFrameStyleTest.moc"
