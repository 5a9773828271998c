// Work put off until a window has first painted itself: not before the
// paint, once after it, never for a window that is not shown.

#include "FirstPaint.h"

#include <QLabel>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

namespace {

// Counts its own paints, so that the test can tell when the first one came.
class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class FirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstPaint();
    void waitsForAWindowThatIsNotShown();
};

void FirstPaintTest::runsOnceAfterTheFirstPaint()
{
    CountingWindow window;
    int runs = 0;
    int paintsBeforeTheWork = -1;
    tarvel::whenFirstPainted(window, [&] {
        ++runs;
        paintsBeforeTheWork = window.paints;
    });
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(runs, 1);
    QCOMPARE(paintsBeforeTheWork, 1);

    window.update();
    QTRY_COMPARE(window.paints, 2);
    QTest::qWait(20);
    QCOMPARE(runs, 1);
}

void FirstPaintTest::waitsForAWindowThatIsNotShown()
{
    int runs = 0;
    {
        QLabel window(QStringLiteral("jamais montrée"));
        tarvel::whenFirstPainted(window, [&] { ++runs; });
        QTest::qWait(20);
    }
    QCOMPARE(runs, 0);
}

QTEST_MAIN(FirstPaintTest)
#include "FirstPaintTest.moc"
