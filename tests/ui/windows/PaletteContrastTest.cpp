// Every window read on the desktop's palette, light, dark or high contrast:
// each text stands out from what it is drawn on by 4.5:1 at least, the focus
// frame from what it covers by 3:1, each bevel by both its edges; a palette
// changed while a window is open takes effect at once. Measured on the
// windows' grabs, one table row a palette.

#include "Contrast.h"
#include "FmereDriver.h"
#include "FocusFrameStyle.h"
#include "FontSubstitutes.h"
#include "Ink.h"
#include "MessageBoxAnswerer.h"
#include "Palettes.h"
#include "TemporaryStore.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr double textContrast = 4.5;
constexpr double focusFrameContrast = 3.0;

// Runs `visit` on the next modal dialog of the class named, from inside its
// nested event loop, then closes it; a watchdog closes whatever is left.
class ModalVisitor : public QObject {
public:
    bool visited = false;

    ModalVisitor(const char *className, std::function<void(QDialog &)> visit)
        : className_(className), visit_(std::move(visit))
    {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || visited || !dialog->isVisible() || !dialog->inherits(className_))
                return;
            visited = true;
            visit_(*dialog);
            dialog->reject();
        });
        poll_.start(5);
        watchdog_.setSingleShot(true);
        connect(&watchdog_, &QTimer::timeout, this, [] {
            while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        watchdog_.start(10000);
    }

private:
    const char *className_;
    std::function<void(QDialog &)> visit_;
    QTimer poll_;
    QTimer watchdog_;
};

// What one window shows, page by page: the faint texts, and every figure
// read, for the record.
struct Readings {
    QStringList faint;
    QStringList figures;

    void read(QWidget &window, const QString &where)
    {
        // An edit's caret inverts what lies under it: it is not text.
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            edit->clearFocus();
        for (const contrast::Measure &m : contrast::measureTexts(window)) {
            const QString line = where + u' ' + m.name + u' ' + contrast::figure(m.reading.ratio) + QStringLiteral(" %1 on %2").arg(m.reading.text, 0, 16).arg(m.reading.background, 0, 16);
            figures << line;
            if (m.reading.ratio < textContrast)
                faint << line;
        }
    }
};

// Each page of a tab control in turn, as the user would show it.
void readEachPage(Readings &readings, QWidget &window, QTabWidget &pages, const QString &where)
{
    for (int i = 0; i < pages.count(); ++i) {
        pages.setCurrentIndex(i);
        readings.read(window, where + QStringLiteral(", ") + pages.tabText(i) + u':');
    }
}

// The main window with a figure in every panel, each page of it, then the
// configuration dialog with each page, the about box and a message box, all
// opened from it.
Readings readEveryWindow(FmereDriver &driver)
{
    Readings readings;
    driver.edit("Saisie")->setFocus();
    driver.type(QStringLiteral("100000"));
    readEachPage(readings, driver.window(), *driver.control<QTabWidget>("PageControl"), QStringLiteral("Fmere"));

    ModalVisitor config("TConfig", [&](QDialog &dialog) {
        readEachPage(readings, dialog, *dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1")),
                     QStringLiteral("Config"));
    });
    driver.action("Configuration1")->trigger();
    ModalVisitor about("Tabout", [&](QDialog &box) { readings.read(box, QStringLiteral("about:")); });
    driver.action("Apropos1")->trigger();
    MessageBoxAnswerer help;
    help.handler = [&](QMessageBox *box) {
        readings.read(*box, QStringLiteral("message box:"));
        box->done(QMessageBox::Ok);
    };
    driver.action("Aide1")->trigger();
    if (!config.visited || !about.visited || help.seen.isEmpty())
        readings.faint << QStringLiteral("a window did not open");
    return readings;
}

// The figures the notes on contrast quote: the three totals, a fee, the
// amount, the tax base, a rate field of each page of the configuration, the
// about box's links.
void recordFigures(const QString &palette, const QStringList &figures)
{
    static const QStringList quoted{
        "Fmere, Droit proportionnel: Res1 ", "Fmere, Droit proportionnel: Panel6 ", "Fmere, Droit proportionnel: Saisie ",
        "Fmere, Droit proportionnel: StaticText2 ", "Fmere, Emoluments: Res2 ", "Fmere, Emoluments: Panel24 ",
        "Fmere, Calculs de TVA: Panel13 ", "Fmere, Calculs de TVA: Edit1 ", "Config, Taux du droit proportionnel: Edit6 ",
        "Config, Taux émoluments: Edit11 ", "Config, Taux de TVA: Edit1 ", "about: Label5 ", "about: Label1 "};
    QStringList shown;
    for (const QString &line : figures) {
        for (const QString &start : quoted) {
            if (line.startsWith(start))
                shown << line;
        }
    }
    qInfo().noquote() << palette + QStringLiteral(":\n    ") + shown.join(QStringLiteral("\n    "));
}

} // namespace

class PaletteContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textsStandOutOnEveryWindow_data();
    void textsStandOutOnEveryWindow();
    void paletteChangedWhileOpenTakesEffect_data();
    void paletteChangedWhileOpenTakesEffect();
    void focusFramesStandOut_data();
    void focusFramesStandOut();
    void bevelsShowBothEdges_data();
    void bevelsShowBothEdges();

private:
    void addPaletteRows();

    QPalette light_;
};

void PaletteContrastTest::initTestCase()
{
    tarvel::installFontSubstitutes();
    tarvel::installFocusFrameStyle();
    light_ = QApplication::palette();
}

void PaletteContrastTest::cleanup()
{
    QApplication::setPalette(light_);
}

void PaletteContrastTest::addPaletteRows()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light default") << light_;
    QTest::newRow("Fusion dark") << palettes::fusionDark();
    QTest::newRow("high contrast, black on white") << palettes::blackOnWhite();
    QTest::newRow("high contrast, white on black") << palettes::whiteOnBlack();
}

void PaletteContrastTest::textsStandOutOnEveryWindow_data()
{
    addPaletteRows();
}

void PaletteContrastTest::textsStandOutOnEveryWindow()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());

    const Readings readings = readEveryWindow(driver);
    recordFigures(QString::fromLatin1(QTest::currentDataTag()), readings.figures);
    QVERIFY2(readings.faint.isEmpty(), qPrintable(readings.faint.join(QStringLiteral("\n"))));
}

void PaletteContrastTest::paletteChangedWhileOpenTakesEffect_data()
{
    addPaletteRows();
}

// The window opens on another palette than the row's, which the desktop then
// switches to.
void PaletteContrastTest::paletteChangedWhileOpenTakesEffect()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette == light_ ? palettes::whiteOnBlack() : light_);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
    Readings readings;
    readEachPage(readings, driver.window(), *driver.control<QTabWidget>("PageControl"), QStringLiteral("Fmere"));
    QVERIFY2(readings.faint.isEmpty(), qPrintable(readings.faint.join(QStringLiteral("\n"))));
}

void PaletteContrastTest::focusFramesStandOut_data()
{
    addPaletteRows();
}

// Each kind of control that the keyboard reaches in the main window, on its
// page, then the configuration dialog's and the about box's buttons and links
// and a message box's button: with the focus moved there by Tab, a frame
// whose pixels stand out by 3:1 from what they cover without it.
void PaletteContrastTest::focusFramesStandOut()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    QStringList faint;
    const auto check = [&](QWidget &window, const QString &name, QWidget *target) {
        if (!target) {
            faint << name + QStringLiteral(": not found");
            return;
        }
        window.activateWindow();
        const auto focusInWindow = [&window] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == &window;
        };
        if (!QTest::qWaitForWindowActive(&window) || !QTest::qWaitFor(focusInWindow)) {
            faint << name + QStringLiteral(": its window never became active");
            return;
        }
        const QRect area(target->mapTo(&window, QPoint(-2, -2)), target->size() + QSize(4, 4));
        const QImage before = window.grab(area).toImage();
        for (int presses = 0; presses < 60 && (presses == 0 || QApplication::focusWidget() != target); ++presses) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &window, Qt::Key_Tab);
        }
        const int frame = contrast::standingOut(before, window.grab(area).toImage(), focusFrameContrast);
        if (QApplication::focusWidget() != target)
            faint << name + QStringLiteral(": Tab never reached it");
        else if (frame < 30)
            faint << QStringLiteral("%1: %2 pixels stand out").arg(name).arg(frame);
    };

    driver.press(Qt::Key_F7);
    driver.edit("Saisie")->setFocus();
    check(driver.window(), QStringLiteral("PageControl"), driver.control("PageControl")->findChild<QTabBar *>());
    check(driver.window(), QStringLiteral("GroupeTVA"), driver.item("GroupeTVA", 0));
    check(driver.window(), QStringLiteral("BtEfface"), driver.control("BtEfface"));
    check(driver.window(), QStringLiteral("BtFermer"), driver.control("BtFermer"));

    ModalVisitor config("TConfig", [&](QDialog &dialog) {
        check(dialog, QStringLiteral("Config BitBtn1"), dialog.findChild<QWidget *>(QStringLiteral("BitBtn1")));
        check(dialog, QStringLiteral("Config BitBtn2"), dialog.findChild<QWidget *>(QStringLiteral("BitBtn2")));
        check(dialog, QStringLiteral("Config PageControl1"), dialog.findChild<QTabBar *>());
    });
    driver.action("Configuration1")->trigger();
    ModalVisitor about("Tabout", [&](QDialog &box) {
        for (const char *name : {"Label5", "Label1", "BitBtn1"})
            check(box, QStringLiteral("about ") + QLatin1String(name), box.findChild<QWidget *>(QLatin1String(name)));
    });
    driver.action("Apropos1")->trigger();
    MessageBoxAnswerer help;
    help.handler = [&](QMessageBox *box) {
        check(*box, QStringLiteral("message box OK"), box->button(QMessageBox::Ok));
        box->done(QMessageBox::Ok);
    };
    driver.action("Aide1")->trigger();
    QVERIFY(config.visited && about.visited && !help.seen.isEmpty());
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("\n"))));
}

void PaletteContrastTest::bevelsShowBothEdges_data()
{
    addPaletteRows();
}

// Every lowered or raised panel of the main window and of the configuration
// dialog, on each page: both edges stand out from what lies around them.
void PaletteContrastTest::bevelsShowBothEdges()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    QStringList faint;
    const auto isBevel = [](const QObject *object) {
        const auto *frame = qobject_cast<const QFrame *>(object);
        return frame && frame->isVisible() && frame->frameShadow() != QFrame::Plain
               && (frame->frameShape() == QFrame::Panel || frame->frameShape() == QFrame::Box);
    };
    // Panels laid one pixel over each other (the fee rows, 16 pixels apart
    // and 17 high) share an edge: what lies outside one is the other.
    const auto touchesAnother = [&](const QFrame &frame) {
        for (const QObject *sibling : frame.parentWidget()->children()) {
            if (sibling != &frame && isBevel(sibling)
                && static_cast<const QWidget *>(sibling)->geometry().intersects(frame.geometry().adjusted(-1, -1, 1, 1)))
                return true;
        }
        return false;
    };
    const auto checkPages = [&](QWidget &window, QTabWidget &pages) {
        for (int i = 0; i < pages.count(); ++i) {
            pages.setCurrentIndex(i);
            for (QFrame *frame : window.findChildren<QFrame *>()) {
                if (!isBevel(frame) || touchesAnother(*frame))
                    continue;
                const QString edges = ink::faintEdges(window, *frame);
                if (!edges.isEmpty())
                    faint << frame->objectName() + QStringLiteral(": ") + edges;
            }
        }
    };
    checkPages(driver.window(), *driver.control<QTabWidget>("PageControl"));
    ModalVisitor config("TConfig", [&](QDialog &dialog) {
        checkPages(dialog, *dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1")));
    });
    driver.action("Configuration1")->trigger();
    QVERIFY(config.visited);
    faint.removeDuplicates();
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("\n"))));
}

QTEST_MAIN(PaletteContrastTest)
#include "PaletteContrastTest.moc"
