#include "ScreenReaderBus.h"

#include <QAccessible>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

#ifdef TARVEL_HAVE_QT_DBUS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

namespace tarvel {

namespace {

// Keeps a widget's tool tip, which holds its announced description, from
// showing under the mouse.
class NoToolTip : public QObject {
public:
    explicit NoToolTip(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

    static void keepFrom(QWidget *widget)
    {
        static const char *const kept = "tarvelToolTipKept";
        if (!widget->property(kept).toBool()) {
            widget->setProperty(kept, true);
            new NoToolTip(widget);
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::ToolTip; }
};

#ifdef TARVEL_HAVE_QT_DBUS

// Where Qt's bridge keeps its connection to the accessibility bus, and the
// paths it gives the objects there.
const QString bridgeConnection = QStringLiteral("a11y");
const QString objectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// Sends the change over the accessibility bus with its text; false where
// Qt's bridge is not on the bus.
bool sendOverTheBus(QWidget *widget)
{
    const QDBusConnection bus(bridgeConnection);
    if (!bus.isConnected() || !QAccessible::isActive())
        return false;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return true; // nothing a reader could be told about
    QDBusMessage change = QDBusMessage::createSignal(objectPathPrefix + QString::number(QAccessible::uniqueId(face)),
                                                     QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(face->text(QAccessible::Description))) << QVariantMap();
    bus.send(change);
    return true;
}

#else

bool sendOverTheBus(QWidget *)
{
    return false;
}

#endif

} // namespace

void announceDescription(QWidget *widget, const QString &text)
{
    NoToolTip::keepFrom(widget);
    widget->setToolTip(text);
    if (sendOverTheBus(widget))
        return;
    QAccessibleEvent change(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&change);
}

QString announcedDescription(const QWidget *widget)
{
    return widget->toolTip();
}

} // namespace tarvel
