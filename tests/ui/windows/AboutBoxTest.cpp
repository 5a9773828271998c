// The about box: its texts with French settings, the build date of a given
// program file, its layout, its links and how it closes.

#include "ApplicationIcon.h"
#include "DesktopStandIn.h"
#include "FileTimes.h"
#include "FontSubstitutes.h"
#include "Ink.h"
#include "ProgramAddresses.h"
#include "ScreenCentre.h"
#include "TextConversion.h"
#include "VersionInfo.h"
#include "fabout.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <string>

using fileTimes::ProgramFile;
using fileTimes::fileModifiedAt;
using fileTimes::localTime;
using fileTimes::programFile;

namespace {

// Finds a named descendant of the box, a QLabel unless another type is given. When there is none
// it stops the whole run with qFatal, so callers never get null.
template <typename Widget = QLabel>
Widget *child(const QWidget &box, const char *name)
{
    auto *widget = box.findChild<Widget *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void getVersionGivesTheStampedFileVersion();

    void boxShowsItsTextsWithFrenchSettings_data();
    void boxShowsItsTextsWithFrenchSettings();
    void boxOfTheRunningProgramDatesItsExecutable();
    void activationReadsTheTextsAgain();

    void controlsSitWhereTheyAreLaidOut_data();
    void controlsSitWhereTheyAreLaidOut();
    void linksStandClearOfTheirCaptions_data();
    void linksStandClearOfTheirCaptions();
    void windowIsFixedCentredAndClosesOnly();
    void labelsShowTheirTextsAndWeights_data();
    void labelsShowTheirTextsAndWeights();
    void linksLookLikeLinks_data();
    void linksLookLikeLinks();
    void picturesAreDrawn();

    void clickingALabelOpensItsAddress_data();
    void clickingALabelOpensItsAddress();
    void fermerEscapeAndAltFCloseTheBox_data();
    void fermerEscapeAndAltFCloseTheBox();
    void keyboardOpensTheLinks();

private:
    // Collects in received the addresses the box asks the desktop to open. cleanup empties it
    // after each test function, so every row starts with none.
    DesktopStandIn desktop_;
};

void AboutBoxTest::initTestCase()
{
    // The French locale is made the default before any box is built, which gives dates in the
    // dd/MM/yyyy form the rows expect.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    tarvel::installFontSubstitutes();
}

void AboutBoxTest::cleanup()
{
    desktop_.received.clear();
}

void AboutBoxTest::getVersionGivesTheStampedFileVersion()
{
    // The string is seeded with text so the test proves that GetVersion overwrites it rather than
    // leaving it.
    std::string version = "set by the caller";
    tarvel::GetVersion(version);
    QCOMPARE(QString::fromStdString(version), QStringLiteral("1.2.1.3"));
}

void AboutBoxTest::boxShowsItsTextsWithFrenchSettings_data()
{
    // Each row makes a program file of the given kind with the given modification time. A missing
    // file or a directory has no time to read, and the box falls back to a fixed date.
    QTest::addColumn<ProgramFile>("kind");
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<QString>("buildDate");

    QTest::newRow("afternoon") << ProgramFile::ModifiedAt << localTime(1998, 3, 18, 14, 5, 22)
                               << "Compilation du 18/03/1998 14:05:22";
    // Seconds are shown rounded down to even, so a time ending in 23 shows as 22, the same as the
    // row above.
    QTest::newRow("odd second shown even") << ProgramFile::ModifiedAt << localTime(1998, 3, 18, 14, 5, 23)
                                           << "Compilation du 18/03/1998 14:05:22";
    // At midnight the time is left off and only the date shows. One second past midnight rounds
    // down to even, to midnight, and shows the same way.
    QTest::newRow("midnight") << ProgramFile::ModifiedAt << localTime(2001, 6, 30, 0, 0, 0)
                              << "Compilation du 30/06/2001";
    QTest::newRow("one second past midnight") << ProgramFile::ModifiedAt << localTime(2001, 6, 30, 0, 0, 1)
                                              << "Compilation du 30/06/2001";
    QTest::newRow("unreadable: missing") << ProgramFile::Missing << QDateTime() << "Compilation du 01/01/1980";
    QTest::newRow("unreadable: directory") << ProgramFile::Directory << QDateTime() << "Compilation du 01/01/1980";
}

void AboutBoxTest::boxShowsItsTextsWithFrenchSettings()
{
    QFETCH(ProgramFile, kind);
    QFETCH(QDateTime, modified);
    QFETCH(QString, buildDate);
    QTemporaryDir dir;
    // The box takes an owner and the path of the file it dates. The temporary directory holds that
    // file and removes it when the row ends.
    Tabout box(nullptr, programFile(dir, kind, modified));
    box.show();

    QCOMPARE(child<QGroupBox>(box, "GroupBox")->title(), QStringLiteral("Tarvel 32bits -  v1.2a"));
    QCOMPARE(child(box, "Label10")->text(), QStringLiteral("Construction interne v1.2.1.3"));
    QCOMPARE(box.windowTitle(), QStringLiteral("A propos de Tarvel..."));
    QCOMPARE(child(box, "Label7")->text(), buildDate);
    // The labels grow with their texts instead of cutting them.
    QVERIFY(child(box, "Label7")->width() >= child(box, "Label7")->sizeHint().width());
    QVERIFY(child(box, "Label10")->width() >= child(box, "Label10")->sizeHint().width());
}

void AboutBoxTest::boxOfTheRunningProgramDatesItsExecutable()
{
    // Built without a path, the box dates the test executable itself, so its real time is read
    // here for comparison.
    const QDateTime modified = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    Tabout box;
    box.show();

    const QString text = child(box, "Label7")->text();
    // The date is always there and the time is optional; group 3 captures the seconds. Only the
    // date is compared, because midnight drops the time and seconds are rounded to even.
    const QRegularExpression form(QStringLiteral("^Compilation du (\\d\\d/\\d\\d/\\d{4})( \\d\\d:\\d\\d:(\\d\\d))?$"));
    const QRegularExpressionMatch match = form.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QCOMPARE(match.captured(1), modified.date().toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY2(match.captured(3).isEmpty() || match.captured(3).toInt() % 2 == 0, qPrintable(text));
}

void AboutBoxTest::activationReadsTheTextsAgain()
{
    QTemporaryDir dir;
    // The second call to fileModifiedAt below must change the time of this same file, since the
    // box keeps reading the path it was given.
    const QString path = fileModifiedAt(dir, localTime(1998, 3, 18, 14, 5, 22));
    Tabout box(nullptr, path);
    box.show();
    QCOMPARE(child(box, "Label7")->text(), QStringLiteral("Compilation du 18/03/1998 14:05:22"));

    fileModifiedAt(dir, localTime(1999, 4, 1, 9, 30, 0));
    // A WindowActivate event sent straight to the box makes it read the file's time again, so the
    // label follows the new time.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&box, &activate);
    QCOMPARE(child(box, "Label7")->text(), QStringLiteral("Compilation du 01/04/1999 09:30:00"));
}

void AboutBoxTest::controlsSitWhereTheyAreLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("topLeft");
    // Expected positions are in each control's parent's coordinates. Only the two links have
    // slack, 4 pixels to the right.
    QTest::addColumn<int>("slack"); // how far right a link may stand to clear its caption

    QTest::newRow("GroupBox") << "GroupBox" << QPoint(8, 8) << 0;
    QTest::newRow("Image1") << "Image1" << QPoint(16, 32) << 0;
    QTest::newRow("Label2") << "Label2" << QPoint(72, 24) << 0;
    QTest::newRow("Label7") << "Label7" << QPoint(80, 40) << 0;
    QTest::newRow("Label10") << "Label10" << QPoint(80, 56) << 0;
    QTest::newRow("Label8") << "Label8" << QPoint(72, 80) << 0;
    QTest::newRow("Label3") << "Label3" << QPoint(80, 96) << 0;
    QTest::newRow("Label4") << "Label4" << QPoint(80, 112) << 0;
    QTest::newRow("Label9") << "Label9" << QPoint(72, 136) << 0;
    QTest::newRow("Label11") << "Label11" << QPoint(80, 152) << 0;
    QTest::newRow("Label5") << "Label5" << QPoint(132, 152) << 4;
    QTest::newRow("Label6") << "Label6" << QPoint(80, 168) << 0;
    QTest::newRow("Label1") << "Label1" << QPoint(113, 168) << 4;
    QTest::newRow("BitBtn1") << "BitBtn1" << QPoint(288, 184) << 0;
}

void AboutBoxTest::controlsSitWhereTheyAreLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QPoint, topLeft);
    QFETCH(int, slack);
    Tabout box;
    box.show();

    const auto *control = box.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->y(), topLeft.y());
    // y must match exactly, while x may lie anywhere from the laid-out value to that value plus
    // slack; for Label5 that is from 132 to 136.
    QVERIFY2(control->x() >= topLeft.x() && control->x() <= topLeft.x() + slack, qPrintable(QString::number(control->x())));
    const bool onTheWindow = name == QLatin1String("GroupBox") || name == QLatin1String("BitBtn1");
    // Only the group box and the button sit directly on the window, named about. Every other
    // control is a child of the group box, so their positions are relative to it.
    QCOMPARE(control->parentWidget()->objectName(), onTheWindow ? QStringLiteral("about") : QStringLiteral("GroupBox"));
}

void AboutBoxTest::linksStandClearOfTheirCaptions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("link");

    // Each row pairs a caption label with the link label beside it, named after the caption's
    // text.
    QTest::newRow("Site Web :") << "Label11" << "Label5";
    QTest::newRow("Email :") << "Label6" << "Label1";
}

// Drawn, the caption's last ink and the link's first are at least two blank
// columns apart: "Email :contact@example.org" would read as one word.
void AboutBoxTest::linksStandClearOfTheirCaptions()
{
    QFETCH(QString, caption);
    QFETCH(QString, link);
    Tabout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLabel *captionLabel = child(box, qPrintable(caption));
    QLabel *linkLabel = child(box, qPrintable(link));

    const QList<int> captionInk = ink::columns(*captionLabel);
    const QList<int> linkInk = ink::columns(*linkLabel);
    QVERIFY(!captionInk.isEmpty() && !linkInk.isEmpty());
    // Ink columns are counted inside each label, so each label's x is added to compare both in the
    // group box's coordinates.
    const int captionEnd = captionLabel->x() + captionInk.last();
    const int linkStart = linkLabel->x() + linkInk.first();
    // A difference of 3 leaves at least two blank columns between the caption's last ink and the
    // link's first.
    QVERIFY2(linkStart - captionEnd >= 3, qPrintable(QStringLiteral("ink ends at %1, link starts at %2").arg(captionEnd).arg(linkStart)));
    QCOMPARE(linkLabel->y(), captionLabel->y());
}

void AboutBoxTest::windowIsFixedCentredAndClosesOnly()
{
    Tabout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QCOMPARE(box.size(), QSize(383, 223));
    // Equal minimum and maximum sizes fix the window at 383 x 223, so it cannot be resized.
    QCOMPARE(box.minimumSize(), QSize(383, 223));
    QCOMPARE(box.maximumSize(), QSize(383, 223));
    QCOMPARE(child<QGroupBox>(box, "GroupBox")->size(), QSize(369, 209));
    QCOMPARE(child<QPushButton>(box, "BitBtn1")->size(), QSize(75, 25));

    // The title bar offers closing and the system menu, but no minimise, maximise or help button.
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    // Centred as a whole frame.
    QVERIFY2(isCentred(offCentre(box)), qPrintable(describe(offCentre(box))));
}

void AboutBoxTest::labelsShowTheirTextsAndWeights_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");

    QTest::newRow("maker") << "Label2" << "Réalisation : Quilbix Logiciels" << true;
    QTest::newRow("support site") << "Label8" << "Site support : Quilbix' BBS" << true;
    QTest::newRow("node 1") << "Label3" << "Node 1 : 01 99 00 12 34" << false;
    QTest::newRow("node 2") << "Label4" << "Node 2 : 01 99 00 12 35" << false;
    QTest::newRow("Internet") << "Label9" << "Sur Internet" << true;
    QTest::newRow("web site") << "Label11" << "Site Web :" << false;
    // Link texts are taken from the program's address constants, so these rows follow any change
    // to them.
    QTest::newRow("web link") << "Label5" << tarvel::toQString(tarvel::program::supportPageAddress) << false;
    QTest::newRow("e-mail") << "Label6" << "Email :" << false;
    QTest::newRow("e-mail link") << "Label1" << tarvel::toQString(tarvel::program::contactMailAddress) << false;
    QTest::newRow("build date") << "Label7" << "Compilation du 18/03/1998 14:05:22" << false;
    QTest::newRow("build number") << "Label10" << "Construction interne v1.2.1.3" << false;
}

void AboutBoxTest::labelsShowTheirTextsAndWeights()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QTemporaryDir dir;
    // A file with a known time makes the build date row predictable.
    Tabout box(nullptr, fileModifiedAt(dir, localTime(1998, 3, 18, 14, 5, 22)));
    box.show();

    const QLabel *label = child(box, qPrintable(name));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().bold(), bold);
    // Every label is expected at 11 pixels in the same family, and the group box's own font is
    // bold.
    QCOMPARE(label->font().pixelSize(), 11);
    QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(child<QGroupBox>(box, "GroupBox")->font().bold());
}

void AboutBoxTest::linksLookLikeLinks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("link");

    QTest::newRow("web link") << "Label5" << true;
    QTest::newRow("e-mail link") << "Label1" << true;
    QTest::newRow("Site Web :") << "Label11" << false;
    QTest::newRow("Email :") << "Label6" << false;
}

void AboutBoxTest::linksLookLikeLinks()
{
    QFETCH(QString, name);
    QFETCH(bool, link);
    Tabout box;
    box.show();

    const QLabel *label = child(box, qPrintable(name));
    QCOMPARE(label->font().underline(), link);
    // Links are underlined, show a pointing hand and are drawn in pure blue; captions show none of
    // these.
    QCOMPARE(label->cursor().shape(), link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QColor blue(0, 0, 255);
    QCOMPARE(label->palette().color(QPalette::WindowText) == blue, link);
}

void AboutBoxTest::picturesAreDrawn()
{
    Tabout box;
    box.show();

    const QLabel *image = child(box, "Image1");
    QCOMPARE(image->size(), QSize(36, 34));
    const QImage picture = image->pixmap().toImage();
    QCOMPARE(picture.size(), QSize(36, 34));
    // The picture's corner pixel is fully transparent and its middle fully opaque.
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 0); // transparent background
    QCOMPARE(qAlpha(picture.pixel(18, 17)), 255);

    const QIcon glyph = child<QPushButton>(box, "BitBtn1")->icon();
    const QImage normal = glyph.pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage disabled = glyph.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    QCOMPARE(normal.size(), QSize(16, 16));
    QCOMPARE(disabled.size(), QSize(16, 16));
    // The button glyph at 16 x 16 must differ between its normal and disabled states.
    QVERIFY(normal != disabled);

    const QIcon icon = tarvel::applicationIcon();
    QVERIFY(icon.availableSizes().contains(QSize(36, 36)));
    QVERIFY(icon.availableSizes().contains(QSize(72, 72)));
    // The icon is the same drawing: its middle matches the picture.
    const QImage icon36 = icon.pixmap(QSize(36, 36)).toImage();
    // The icon's (18, 18) and the picture's (18, 17) are the middles of 36 x 36 and 36 x 34.
    QCOMPARE(icon36.pixel(18, 18), picture.pixel(18, 17));
}

void AboutBoxTest::clickingALabelOpensItsAddress_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("opened");

    // The web link opens its address as given, and the e-mail link opens its address with mailto:
    // in front. Captions and the build date open nothing.
    QTest::newRow("web link") << "Label5" << QStringList{tarvel::toQString(tarvel::program::supportPageAddress)};
    const QString mailto = QStringLiteral("mailto:") + tarvel::toQString(tarvel::program::contactMailAddress);
    QTest::newRow("e-mail link") << "Label1" << QStringList{mailto};
    QTest::newRow("Email : does nothing") << "Label6" << QStringList{};
    QTest::newRow("Site Web : does nothing") << "Label11" << QStringList{};
    QTest::newRow("build date does nothing") << "Label7" << QStringList{};
}

void AboutBoxTest::clickingALabelOpensItsAddress()
{
    QFETCH(QString, name);
    QFETCH(QStringList, opened);
    Tabout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QTest::mouseClick(child(box, qPrintable(name)), Qt::LeftButton);
    QCOMPARE(desktop_.received, opened);
    // The box stays open after a label click, whatever the click opened.
    QVERIFY(box.isVisible());
}

void AboutBoxTest::fermerEscapeAndAltFCloseTheBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // A key of 0 selects a mouse click on the button. Any other key goes, with its modifiers, to
    // the widget that has focus, and Alt+F matches the & before F in the button's text.
    QTest::newRow("click") << 0 << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier);
}

void AboutBoxTest::fermerEscapeAndAltFCloseTheBox()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Tabout box;
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    auto *fermer = child<QPushButton>(box, "BitBtn1");
    QCOMPARE(fermer->text(), QStringLiteral("&Fermer"));
    QSignalSpy pressed(fermer, &QPushButton::clicked);

    if (key == 0)
        QTest::mouseClick(fermer, Qt::LeftButton);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QTRY_COMPARE(pressed.count(), 1); // a shortcut presses the button after a short animation
    // Every way closes the box as rejected and opens no address.
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Rejected));
    QVERIFY(desktop_.received.isEmpty());
}

// The box opens on "&Fermer", so that Enter closes it; Tab reaches the web
// link, then the e-mail link, and Enter opens each.
void AboutBoxTest::keyboardOpensTheLinks()
{
    Tabout box;
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // The close button holds focus when the box opens, so Return there would close it.
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(box, "BitBtn1"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child(box, "Label5"));
    // Return on a focused link opens its address as a click does, and the box stays open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child(box, "Label1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(desktop_.received,
             (QStringList{tarvel::toQString(tarvel::program::supportPageAddress),
                          QStringLiteral("mailto:") + tarvel::toQString(tarvel::program::contactMailAddress)}));
    QVERIFY(box.isVisible());
}

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
