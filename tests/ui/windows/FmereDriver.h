#pragma once

#include "Display.h"
#include "FontSubstitutes.h"
#include "Fmere.h"
#include "TemporaryStore.h"
#include "WindowServices.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

// Drives the main window as a user would: keys go to the widget that has the
// focus (sent to the window, a menu shortcut fires even where an edit would
// have taken the key), and every check reads what the window shows.
class FmereDriver {
public:
    // A window whose settings are those of `store`, with the program's
    // other services.
    explicit FmereDriver(const TemporaryStore &store) : FmereDriver(windowServices(store)) {}
    explicit FmereDriver(TMere::Services services) : window_(std::make_unique<TMere>(std::move(services))) {}

    TMere &window() { return *window_; }

    // Shows the window and waits until it has the keyboard.
    bool show()
    {
        window_->show();
        return QTest::qWaitForWindowExposed(window_.get()) && activate();
    }

    // Gives the window the keyboard again, as a window manager does when a
    // box that covered it closes.
    bool activate()
    {
        window_->activateWindow();
        return QTest::qWaitForWindowActive(window_.get()) && QApplication::focusWidget();
    }

    template <typename W = QWidget>
    W *control(const char *name) const
    {
        return window_->findChild<W *>(QLatin1String(name));
    }

    QLineEdit *edit(const char *name) const { return control<QLineEdit>(name); }
    QAction *action(const char *name) const { return control<QAction>(name); }

    // What a label or a panel shows, or what an edit holds.
    QString text(const char *name) const
    {
        if (auto *label = control<QLabel>(name))
            return label->text();
        if (auto *lineEdit = control<QLineEdit>(name))
            return lineEdit->text();
        return QStringLiteral("<no control %1>").arg(QLatin1String(name));
    }

    // Every result panel and Edit1, in the order of the slots.
    QStringList shownFigures() const
    {
        QStringList figures;
        for (int i = 0; i < tarvel::slotCount; ++i) {
            const auto slot = static_cast<tarvel::Slot>(i);
            figures << QString::fromLatin1(tarvel::slotName(slot)) + u'=' + text(tarvel::slotName(slot).data());
        }
        figures << QStringLiteral("Edit1=") + text("Edit1");
        return figures;
    }

    QWidget *focus() const { return QApplication::focusWidget(); }

    // Types the text key by key into the focused widget.
    void type(const QString &keys) { QTest::keyClicks(focus(), keys); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), key, modifiers);
    }

    QRadioButton *item(const char *group, int index) const
    {
        const QList<QRadioButton *> items = control(group)->findChildren<QRadioButton *>();
        return items.value(index);
    }
    void clickItem(const char *group, int index) { QTest::mouseClick(item(group, index), Qt::LeftButton); }

private:
    std::unique_ptr<TMere> window_;
};

// Closes the next modal dialog that is not a message box and records its
// class, so that a test can open the configuration dialog or the about box
// and go on once it is closed.
class DialogCloser : public QObject {
public:
    QStringList seen;
    QStringList leftAlone; // the objectNames of dialogs that something else answers

    DialogCloser()
    {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || qobject_cast<QMessageBox *>(dialog) || !dialog->isVisible() || dialog->property("closedByTest").toBool()
                || leftAlone.contains(dialog->objectName()))
                return;
            dialog->setProperty("closedByTest", true);
            seen << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
        poll_.start(5);
    }

private:
    QTimer poll_;
};
