// The shade of a meaningful colour that reads on a background: WCAG's
// contrast, checked against the ratios WCAG's own examples give, and the
// shade chosen on light, dark and mid-grey backgrounds.

#include "ReadableColour.h"

#include <QColor>
#include <QTest>

class ReadableColourTest : public QObject {
    Q_OBJECT

private slots:
    void contrastAsWcagMeasuresIt_data();
    void contrastAsWcagMeasuresIt();
    void shadeThatReads_data();
    void shadeThatReads();
};

void ReadableColourTest::contrastAsWcagMeasuresIt_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same grey") << QColor(128, 128, 128) << QColor(128, 128, 128) << 1.0;
    QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 4.00;
    QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
    QTest::newRow("#767676 on white, the lightest grey at 4.5:1") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
}

void ReadableColourTest::contrastAsWcagMeasuresIt()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QCOMPARE(qRound(tarvel::contrastRatio(a, b) * 100), qRound(ratio * 100));
    QCOMPARE(tarvel::contrastRatio(b, a), tarvel::contrastRatio(a, b));
}

void ReadableColourTest::shadeThatReads_data()
{
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QString>("expected"); // "kept", "shade", or "black or white" where no shade reads
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor lightGrey(0xef, 0xef, 0xef);
    const QColor darkGrey(0x32, 0x32, 0x32);
    QTest::newRow("blue on the light default") << blue << lightGrey << "kept";
    QTest::newRow("red on the light default: deeper") << red << lightGrey << "shade";
    QTest::newRow("red in a white edit: deeper") << red << QColor(Qt::white) << "shade";
    QTest::newRow("blue on dark grey: lighter") << blue << darkGrey << "shade";
    QTest::newRow("red on dark grey: lighter") << red << darkGrey << "shade";
    QTest::newRow("blue on black: lighter") << blue << QColor(Qt::black) << "shade";
    QTest::newRow("red on black") << red << QColor(Qt::black) << "kept";
    QTest::newRow("blue on mid grey: nothing reads, black stands out most") << blue << QColor(0x77, 0x77, 0x77)
                                                                           << "black or white";
}

// Kept where it reads; else the nearest shade of its hue that does: one step
// of lightness nearer to the colour wanted no longer reads. Where nothing
// reads, the one of black and white that stands out more.
void ReadableColourTest::shadeThatReads()
{
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(QString, expected);
    constexpr double least = 5.0;
    const QColor shade = tarvel::readableOn(wanted, background, least);
    if (expected == QLatin1String("black or white")) {
        const QColor other = shade == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
        QVERIFY2(shade == QColor(Qt::black) || shade == QColor(Qt::white), qPrintable(shade.name()));
        QVERIFY(tarvel::contrastRatio(shade, background) >= tarvel::contrastRatio(other, background));
        return;
    }
    QVERIFY2(tarvel::contrastRatio(shade, background) >= least, qPrintable(shade.name()));
    QCOMPARE(shade == wanted, expected == QLatin1String("kept"));
    if (shade == wanted)
        return;
    QCOMPARE(shade.hslHue(), wanted.hslHue());
    QCOMPARE(shade.hslSaturation(), wanted.hslSaturation());
    const int nearer = shade.lightness() + (wanted.lightness() > shade.lightness() ? 3 : -3);
    const QColor oneStepNearer = QColor::fromHsl(wanted.hslHue(), wanted.hslSaturation(), nearer);
    QVERIFY2(tarvel::contrastRatio(oneStepNearer, background) < least, qPrintable(oneStepNearer.name()));
}

QTEST_MAIN(ReadableColourTest)
#include "ReadableColourTest.moc"
