// Where windows open: centred on their screen at the size they are shown
// with, unless placed before; and whether a saved position reaches a screen,
// for any pair of 32-bit coordinates.

#include "ScreenCentre.h"
#include "WindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdint>
#include <limits>

namespace {

constexpr qint64 int32Min = std::numeric_limits<std::int32_t>::min();
constexpr qint64 int32Max = std::numeric_limits<std::int32_t>::max();

// A dialog that, like a message box, takes its final size as it is shown.
class GrowingWhenShown : public QDialog {
public:
    QSize finalSize{500, 86};

protected:
    void showEvent(QShowEvent *event) override
    {
        setFixedSize(finalSize);
        QDialog::showEvent(event);
    }
};

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void reachesAnyScreen_data();
    void reachesAnyScreen();
    void centredAtTheSizeItIsShownWith_data();
    void centredAtTheSizeItIsShownWith();
    void placedBeforeShowingStaysThere();
    void centredOnlyTheFirstTime();
};

void WindowPlacementTest::reachesAnyScreen_data()
{
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<bool>("reaches");

    // One screen of 1280 x 1024, a window of 430 x 335.
    QTest::newRow("300, 200") << qint64(300) << qint64(200) << true;
    QTest::newRow("partly beyond the left and top edges") << qint64(-100) << qint64(-50) << true;
    QTest::newRow("last column") << qint64(1279) << qint64(100) << true;
    QTest::newRow("last row") << qint64(100) << qint64(1023) << true;
    QTest::newRow("one column in from the left") << qint64(-429) << qint64(100) << true;
    QTest::newRow("just right of the screen") << qint64(1280) << qint64(100) << false;
    QTest::newRow("just below the screen") << qint64(100) << qint64(1024) << false;
    QTest::newRow("just left of the screen") << qint64(-430) << qint64(100) << false;
    QTest::newRow("just above the screen") << qint64(100) << qint64(-335) << false;
    QTest::newRow("5000, -4000") << qint64(5000) << qint64(-4000) << false;
    // The extremes of the stored 32-bit integers, where 32-bit edges wrap.
    QTest::newRow("left at the least") << int32Min << qint64(200) << false;
    QTest::newRow("left at the greatest") << int32Max << qint64(200) << false;
    QTest::newRow("left near the greatest, right edge past it") << int32Max - 347 << qint64(200) << false;
    QTest::newRow("top at the least") << qint64(300) << int32Min << false;
    QTest::newRow("top at the greatest") << qint64(300) << int32Max << false;
    QTest::newRow("greatest left, least top") << int32Max << int32Min << false;
    QTest::newRow("least left, greatest top") << int32Min << int32Max << false;
    QTest::newRow("both at the least") << int32Min << int32Min << false;
    QTest::newRow("both at the greatest") << int32Max << int32Max << false;
    QTest::newRow("past 16 bits") << qint64(65536 + 300) << qint64(200) << false;
}

void WindowPlacementTest::reachesAnyScreen()
{
    QFETCH(qint64, left);
    QFETCH(qint64, top);
    QFETCH(bool, reaches);
    const QSize window(430, 335);

    QCOMPARE(tarvel::reachesAnyScreen(left, top, window, {QRect(0, 0, 1280, 1024)}), reaches);
    // A second screen far away changes nothing; a pixel of one under the
    // window's top-left corner is reached, wherever that corner is.
    QCOMPARE(tarvel::reachesAnyScreen(left, top, window, {QRect(0, 0, 1280, 1024), QRect(-4000, 3000, 800, 600)}),
             reaches);
    const QPoint corner{int(left), int(top)};
    const QRect underTheCorner(corner, corner); // a size would wrap at the greatest coordinates
    QVERIFY(tarvel::reachesAnyScreen(left, top, window, {QRect(0, 0, 1280, 1024), underTheCorner}));
    // No screen at all, or a window of no size, reaches nothing.
    QVERIFY(!tarvel::reachesAnyScreen(left, top, window, {}));
    QVERIFY(!tarvel::reachesAnyScreen(left, top, QSize(0, 335), {QRect(0, 0, 1280, 1024)}));
}

void WindowPlacementTest::centredAtTheSizeItIsShownWith_data()
{
    QTest::addColumn<QSize>("finalSize");
    QTest::newRow("wide, as the fee notice") << QSize(500, 86);
    QTest::newRow("small") << QSize(120, 40);
    QTest::newRow("odd sizes") << QSize(343, 73);
}

void WindowPlacementTest::centredAtTheSizeItIsShownWith()
{
    QFETCH(QSize, finalSize);
    GrowingWhenShown dialog;
    dialog.finalSize = finalSize;
    tarvel::centreWhenShown(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.size(), finalSize);
    QVERIFY2(isCentred(offCentre(dialog)), qPrintable(describe(offCentre(dialog))));
}

void WindowPlacementTest::placedBeforeShowingStaysThere()
{
    QDialog dialog;
    dialog.setFixedSize(200, 100);
    tarvel::centreWhenShown(dialog);
    dialog.move(30, 40);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.pos(), QPoint(30, 40));
}

// A window hidden and shown again (minimised and restored, say) stays where
// the user left it.
void WindowPlacementTest::centredOnlyTheFirstTime()
{
    QDialog dialog;
    dialog.setFixedSize(200, 100);
    tarvel::centreWhenShown(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(isCentred(offCentre(dialog)));
    dialog.move(30, 40);
    QTRY_COMPARE(dialog.pos(), QPoint(30, 40));

    dialog.hide();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.pos(), QPoint(30, 40));
}

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
