// A caption whose run of blanks a control covers: spaced just enough for the
// text before the run to clear the control, never beyond its label, its text
// unchanged.

#include "CaptionAroundControl.h"
#include "ControlLook.h"
#include "FontSubstitutes.h"
#include "Ink.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

namespace {

QFont fontNamed(const QString &name)
{
    using tarvel::look::FontStyle;
    if (name == QLatin1String("Arial 13 bold italic"))
        return tarvel::look::pixelFont(tarvel::fontFamily::arial, 13, FontStyle::BoldItalic);
    if (name == QLatin1String("MS Sans Serif 13 bold"))
        return tarvel::look::pixelFont(tarvel::fontFamily::msSansSerif, 13, FontStyle::Bold);
    return tarvel::look::pixelFont(tarvel::fontFamily::msSansSerif, 11, FontStyle::Regular);
}

} // namespace

class CaptionAroundControlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tarvel::installFontSubstitutes(); }
    void clearsTheControl_data();
    void clearsTheControl();
    void neverPushesTheTextOutOfItsLabel();
    void leavesAClearCaptionAlone();
};

void CaptionAroundControlTest::clearsTheControl_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("control"); // in the label
    const QString result = QStringLiteral("Résultat :") + QString(49, u' ') + QStringLiteral("Fr HT");
    QTest::newRow("Résultat over Res1") << "Arial 13 bold italic" << result << 321 << QRect(104, -9, 177, 33);
    QTest::newRow("Résultat over Res2") << "Arial 13 bold italic" << result << 321 << QRect(104, -4, 177, 25);
    const QString rate = QStringLiteral("Taux n°1 :") + QString(31, u' ') + u'%';
    QTest::newRow("rate in its panel") << "MS Sans Serif 13 bold" << rate << 225 << QRect(96, 2, 105, 22);
    QTest::newRow("control further left") << "MS Sans Serif 13 bold" << rate << 225 << QRect(90, 2, 105, 22);
}

// Drawn, the caption leaves at least 2 blank columns before the control and
// none under it, and starts inside its label.
void CaptionAroundControlTest::clearsTheControl()
{
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QRect, control);
    QLabel caption(text);
    caption.setFont(fontNamed(font));
    caption.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption.setFixedSize(width, 20);

    tarvel::keepCaptionClearOf(caption, control);

    QCOMPARE(caption.text(), text);
    const QList<int> inked = ink::columns(caption);
    QVERIFY(!inked.isEmpty());
    QVERIFY(inked.first() > 0);
    for (const int x : inked)
        QVERIFY2(x < control.left() - 2 || x > control.right(), qPrintable(QString::number(x)));
}

// A control too far left for the caption's width: the text moves as far as
// it can and still shows whole.
void CaptionAroundControlTest::neverPushesTheTextOutOfItsLabel()
{
    QLabel caption(QStringLiteral("Taux n°1 :") + QString(31, u' ') + u'%');
    caption.setFont(fontNamed(QStringLiteral("MS Sans Serif 13 bold")));
    caption.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption.setFixedSize(225, 20);

    tarvel::keepCaptionClearOf(caption, QRect(20, 2, 105, 22));

    QVERIFY(QFontMetricsF(caption.font()).horizontalAdvance(caption.text()) <= caption.width());
    const QList<int> inked = ink::columns(caption);
    QVERIFY(!inked.isEmpty());
    QVERIFY2(inked.first() <= 3, qPrintable(QString::number(inked.first())));
}

void CaptionAroundControlTest::leavesAClearCaptionAlone()
{
    QLabel caption(QStringLiteral("Taux n°1 :") + QString(31, u' ') + u'%');
    caption.setFont(fontNamed(QStringLiteral("MS Sans Serif 11")));
    caption.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption.setFixedSize(225, 20);

    tarvel::keepCaptionClearOf(caption, QRect(150, 2, 40, 16));

    QCOMPARE(caption.font().letterSpacing(), 0.0);
}

QTEST_MAIN(CaptionAroundControlTest)
#include "CaptionAroundControlTest.moc"
