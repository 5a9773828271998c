#include "ScreenReaderBus.h"

#include <QWidget>

#ifdef TARVEL_HAVE_QT_DBUS
#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

namespace tarvel {

#ifdef TARVEL_HAVE_QT_DBUS

namespace {

// Where Qt's bridge keeps its connection to the accessibility bus, and the
// paths it gives the objects there.
const QString bridgeConnection = QStringLiteral("a11y");
const QString objectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

} // namespace

void sendDescriptionToScreenReaders(QWidget *widget)
{
    const QDBusConnection bus(bridgeConnection);
    if (!bus.isConnected() || !QAccessible::isActive())
        return;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return;
    QDBusMessage change = QDBusMessage::createSignal(objectPathPrefix + QString::number(QAccessible::uniqueId(face)),
                                                     QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(face->text(QAccessible::Description))) << QVariantMap();
    bus.send(change);
}

#else

void sendDescriptionToScreenReaders(QWidget *) {}

#endif

} // namespace tarvel
