#include "WindowManagerHints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#ifdef TARVEL_HAVE_XCB
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#define TARVEL_MOTIF_HINTS 1
#endif
#endif

namespace tarvel {

namespace {

#ifdef TARVEL_MOTIF_HINTS

// The Motif window manager hints, as window managers read them from the
// property _MOTIF_WM_HINTS: five 32-bit values.
struct MotifHints {
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
    std::int32_t inputMode = 0;
    std::uint32_t status = 0;
};

constexpr std::uint32_t hasFunctions = 1u << 0;
constexpr std::uint32_t hasDecorations = 1u << 1;
// Functions; resizing (1 << 1) and maximising (1 << 4) are never offered.
constexpr std::uint32_t functionMove = 1u << 2;
constexpr std::uint32_t functionMinimise = 1u << 3;
constexpr std::uint32_t functionClose = 1u << 5;
// Decorations; the resize handles (1 << 2) and the maximise button (1 << 6)
// are never drawn.
constexpr std::uint32_t decorationBorder = 1u << 1;
constexpr std::uint32_t decorationTitle = 1u << 3;
constexpr std::uint32_t decorationMenu = 1u << 4;
constexpr std::uint32_t decorationMinimise = 1u << 5;

MotifHints fixedWindowHints(Qt::WindowFlags flags)
{
    MotifHints hints;
    hints.flags = hasFunctions | hasDecorations;
    hints.functions = functionMove;
    hints.decorations = decorationBorder | decorationTitle;
    if (flags.testFlag(Qt::WindowSystemMenuHint))
        hints.decorations |= decorationMenu;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint)) {
        hints.functions |= functionMinimise;
        hints.decorations |= decorationMinimise;
    }
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        hints.functions |= functionClose;
    return hints;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void offerNoResizing(QWidget &window)
{
    // The offscreen platform answers as an X11 one, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.internalWinId())
        return;
    const xcb_atom_t motifHints = internAtom(connection, "_MOTIF_WM_HINTS");
    if (motifHints == XCB_ATOM_NONE)
        return;
    const MotifHints hints = fixedWindowHints(window.windowFlags());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.internalWinId()),
                        motifHints, motifHints, 32, sizeof(hints) / sizeof(std::uint32_t), &hints);
    xcb_flush(connection);
}

#else

void offerNoResizing(QWidget &) {}

#endif

// Qt writes its own hints as it creates the native window and whenever the
// window flags change; the show event comes after both and before the window
// is mapped, when the window manager reads them.
class NoResizingOnShow : public QObject {
public:
    explicit NoResizingOnShow(QWidget &window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            offerNoResizing(window_);
        return false;
    }

private:
    QWidget &window_;
};

} // namespace

void offerNoResizingWhenShown(QWidget &window)
{
    new NoResizingOnShow(window);
}

} // namespace tarvel
