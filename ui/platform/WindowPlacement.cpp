#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace tarvel {

namespace {

bool isCentredOn(const QRect &frame, const QScreen &screen)
{
    const QPoint offset = frame.center() - screen.availableGeometry().center();
    return std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
}

QMargins frameMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frame a window will have. On X11 a window manager frames a window only
// once it is mapped; until then, the frame of the window it belongs to, which
// the same window manager drew, is the best guess.
QMargins expectedFrameMargins(const QWidget &window)
{
    const QMargins own = frameMargins(window);
    if (!own.isNull())
        return own;
    const QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? frameMargins(*owner) : own;
}

// Puts the client area where the frame around it is centred on the screen's
// work area.
void centreOnScreen(QWidget &window, const QScreen *screen)
{
    if (!screen)
        return;
    const QMargins frame = expectedFrameMargins(window);
    QRect outer = QRect(QPoint(), window.size()).marginsAdded(frame);
    outer.moveCenter(screen->availableGeometry().center());
    window.setGeometry(outer.marginsRemoved(frame));
}

class CentringWhenShown : public QObject {
public:
    explicit CentringWhenShown(QWidget &window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (!shown_ && window_.testAttribute(Qt::WA_Moved)) {
                deleteLater(); // placed by the program: it stays there
            } else if (!shown_) {
                shown_ = true;
                showing_ = true;
                centre();
                // The show and whatever it resizes end before the next turn of the event loop.
                QTimer::singleShot(0, this, [this] { showing_ = false; });
            }
            break;
        case QEvent::Resize:
            if (showing_)
                centre();
            break;
        case QEvent::WindowActivate:
            if (shown_) {
                // By now a window manager has put its frame around the window.
                // A window that the user (or the window manager) has moved
                // since stays where it was put.
                if (const QScreen *screen = screenOf(window_);
                    screen && stillWherePlaced() && !isCentredOn(window_.frameGeometry(), *screen))
                    centre();
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void centre()
    {
        centreOnScreen(window_, screenOf(window_));
        placed_ = window_.geometry().topLeft();
    }

    // Where centring put it: its client area there (the window manager
    // framed it where it stood), or its frame's corner there (the window
    // manager put the frame where the window was asked to be).
    bool stillWherePlaced() const
    {
        return window_.geometry().topLeft() == placed_ || window_.frameGeometry().topLeft() == placed_;
    }

    QWidget &window_;
    QPoint placed_; // the client area's corner, as centred
    bool shown_ = false;
    bool showing_ = false;
};

} // namespace

const QScreen *screenOf(const QWidget &window)
{
    if (const QWidget *owner = window.parentWidget())
        return owner->window()->screen();
    return QGuiApplication::primaryScreen();
}

void centreWhenShown(QWidget &window)
{
    new CentringWhenShown(window);
}

bool reachesAnyScreen(std::int64_t left, std::int64_t top, QSize size, const QList<QRect> &screens)
{
    if (size.isEmpty())
        return false;
    const std::int64_t right = left + size.width(); // one past the last column
    const std::int64_t bottom = top + size.height();
    for (const QRect &screen : screens) {
        const std::int64_t screenLeft = screen.x();
        const std::int64_t screenTop = screen.y();
        const std::int64_t screenRight = screenLeft + screen.width();
        const std::int64_t screenBottom = screenTop + screen.height();
        if (left < screenRight && screenLeft < right && top < screenBottom && screenTop < bottom)
            return true;
    }
    return false;
}

bool reachesAnyScreen(std::int64_t left, std::int64_t top, QSize size)
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->geometry();
    return reachesAnyScreen(left, top, size, screens);
}

} // namespace tarvel
