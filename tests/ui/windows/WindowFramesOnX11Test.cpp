// The windows and boxes as an X11 window manager sees them (run on the xcb
// platform, under Xvfb): the Motif hints offer neither resizing nor
// maximising, the size hints fix the size, and each opens centred on the
// screen, where a move from outside the program (a window manager's, or
// xdotool's) is not undone. Skipped on any other platform.

#include "FConfig.h"
#include "FmereDriver.h"
#include "HelpCommand.h"
#include "MessageBoxAnswerer.h"
#include "RateTexts.h"
#include "SettingsStore.h"
#include "ScreenCentre.h"
#include "TemporaryStore.h"
#include "fabout.h"

#include <QAction>
#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The Motif hints' bits that would offer what a fixed window must not.
constexpr std::uint32_t hintsFunctions = 1u << 0;
constexpr std::uint32_t hintsDecorations = 1u << 1;
constexpr std::uint32_t functionAll = 1u << 0;
constexpr std::uint32_t functionResize = 1u << 1;
constexpr std::uint32_t functionMaximise = 1u << 4;
constexpr std::uint32_t decorationAll = 1u << 0;
constexpr std::uint32_t decorationResizeHandles = 1u << 2;
constexpr std::uint32_t decorationMaximise = 1u << 6;

// WM_NORMAL_HINTS: flags, then x, y, width, height, then the least and the
// greatest sizes.
constexpr std::uint32_t sizeHintsMinimum = 1u << 4;
constexpr std::uint32_t sizeHintsMaximum = 1u << 5;

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

// The 32-bit values of a window's property; empty when it has none.
std::vector<std::uint32_t> property(const QWidget &window, xcb_atom_t name)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, static_cast<xcb_window_t>(window.winId()), name, XCB_ATOM_ANY, 0, 64),
        nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Moves the window as another X client does (xdotool windowmove, a window
// manager), behind Qt's back.
void moveFromOutside(const QWidget &window, QPoint to)
{
    const std::uint32_t position[] = {static_cast<std::uint32_t>(to.x()), static_cast<std::uint32_t>(to.y())};
    xcb_configure_window(connection(), static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection());
}

// What the window manager is told about a window; empty when all is well.
QString frameHintFaults(const QWidget &window)
{
    QStringList faults;
    const std::vector<std::uint32_t> motif = property(window, atom("_MOTIF_WM_HINTS"));
    if (motif.size() < 3) {
        faults << QStringLiteral("no _MOTIF_WM_HINTS");
    } else {
        const std::uint32_t flags = motif[0], functions = motif[1], decorations = motif[2];
        if (!(flags & hintsFunctions) || (functions & (functionAll | functionResize | functionMaximise)))
            faults << QStringLiteral("functions 0x%1 offer resizing or maximising").arg(functions, 0, 16);
        if (!(flags & hintsDecorations) || (decorations & (decorationAll | decorationResizeHandles | decorationMaximise)))
            faults << QStringLiteral("decorations 0x%1 offer resizing or maximising").arg(decorations, 0, 16);
    }
    const std::vector<std::uint32_t> size = property(window, XCB_ATOM_WM_NORMAL_HINTS);
    if (size.size() < 9 || !(size[0] & sizeHintsMinimum) || !(size[0] & sizeHintsMaximum) || size[5] != size[7]
        || size[6] != size[8] || int(size[5]) != window.width() || int(size[6]) != window.height())
        faults << QStringLiteral("WM_NORMAL_HINTS do not fix the size");
    return faults.join(QStringLiteral("; "));
}

} // namespace

class WindowFramesOnX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindow();
    void mainWindowMovedBeforeItsFirstActivationStaysThere();
    void configurationDialog();
    void aboutBox();
    void messageBox();

private:
    TemporaryStore store_;
};

void WindowFramesOnX11Test::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection())
        QSKIP("the X11 hints are read on the xcb platform only (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    tarvel::installFontSubstitutes();
}

void WindowFramesOnX11Test::mainWindow()
{
    FmereDriver driver(store_);
    QVERIFY(driver.show());

    QCOMPARE(frameHintFaults(driver.window()), QString());
    QVERIFY2(isCentred(offCentre(driver.window())), qPrintable(describe(offCentre(driver.window()))));
}

// Shown, moved, and only then activated for the first time: it stays where
// it was moved, and the quit saves that place.
void WindowFramesOnX11Test::mainWindowMovedBeforeItsFirstActivationStaysThere()
{
    const QPoint movedTo(300, 200);
    FmereDriver driver(store_);
    TMere &window = driver.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(isCentred(offCentre(window)), qPrintable(describe(offCentre(window))));

    moveFromOutside(window, movedTo);
    QTRY_COMPARE(window.pos(), movedTo);
    QVERIFY(driver.activate());
    QTest::qWait(50); // anything the activation would still do to the place

    QCOMPARE(window.pos(), movedTo);
    driver.action("Quitter1")->trigger();
    QCOMPARE(store_.read("Left"), QStringLiteral("300"));
    QCOMPARE(store_.read("Top"), QStringLiteral("200"));
}

void WindowFramesOnX11Test::configurationDialog()
{
    tarvel::RateTexts rates;
    const auto store = store_.open();
    TConfig dialog(rates, *store, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(frameHintFaults(dialog), QString());
    QVERIFY2(isCentred(offCentre(dialog)), qPrintable(describe(offCentre(dialog))));
}

void WindowFramesOnX11Test::aboutBox()
{
    Tabout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QCOMPARE(frameHintFaults(box), QString());
    QVERIFY2(isCentred(offCentre(box)), qPrintable(describe(offCentre(box))));
}

void WindowFramesOnX11Test::messageBox()
{
    MessageBoxAnswerer boxes;
    QString faults = QStringLiteral("no box");
    boxes.handler = [&faults](QMessageBox *box) {
        faults = frameHintFaults(*box);
        box->done(QMessageBox::Ok);
    };
    tarvel::showHelp(nullptr);

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(faults, QString());
    QVERIFY2(isCentred(boxes.seen[0].offCentre), qPrintable(describe(boxes.seen[0].offCentre)));
}

QTEST_MAIN(WindowFramesOnX11Test)
#include "WindowFramesOnX11Test.moc"
