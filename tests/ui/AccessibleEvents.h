#pragma once

#include <QAccessible>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

// Records the accessibility events that Qt would hand to a screen reader's
// bridge, each with what the object says at that moment, and the time since
// the recording began. Qt drops every such event while no assistive
// technology is active; the offscreen platform has none, so the recorder
// turns its platform's accessibility on, as Qt's own accessibility tests do.
class AccessibleEvents {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString name;        // of the object (or of its child, for a child's event)
        QString description; // likewise
        qint64 atMs;
    };

    AccessibleEvents()
    {
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (platform)
            platform->setActive(true);
        recording() = this;
        QAccessible::installUpdateHandler(&record);
        clock_.start();
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(nullptr);
        recording() = nullptr;
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    static bool active() { return QAccessible::isActive(); }

    QList<Event> events;

    void clear() { events.clear(); }
    qint64 nowMs() const { return clock_.elapsed(); }

    // The descriptions that `object` was given, in order.
    QStringList descriptionChanges(const QObject *object) const
    {
        QStringList texts;
        for (const Event &e : events) {
            if (e.type == QAccessible::DescriptionChanged && e.object == object)
                texts << e.description;
        }
        return texts;
    }

    // Each description change and focus event, in order, as "Saisie
    // description: text" or "Saisie focus: name": what a reader that follows
    // the focus is told.
    QStringList descriptionsAndFocus() const
    {
        QStringList said;
        for (const Event &e : events) {
            const QString who = e.object ? e.object->objectName() : QString();
            if (e.type == QAccessible::DescriptionChanged)
                said << who + QStringLiteral(" description: ") + e.description;
            else if (e.type == QAccessible::Focus)
                said << who + QStringLiteral(" focus: ") + e.name;
        }
        return said;
    }

    const Event *lastOf(QAccessible::Event type, const QObject *object) const
    {
        for (auto e = events.crbegin(); e != events.crend(); ++e) {
            if (e->type == type && e->object == object)
                return &*e;
        }
        return nullptr;
    }

private:
    static AccessibleEvents *&recording()
    {
        static AccessibleEvents *current = nullptr;
        return current;
    }

    static void record(QAccessibleEvent *event)
    {
        AccessibleEvents *self = recording();
        if (!self)
            return;
        QAccessibleInterface *iface = event->accessibleInterface();
        self->events.append({event->type(), event->object(),
                             iface ? iface->text(QAccessible::Name) : QString(),
                             iface ? iface->text(QAccessible::Description) : QString(), self->clock_.elapsed()});
    }

    QElapsedTimer clock_;
};
