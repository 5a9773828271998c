#pragma once

#include "ScreenCentre.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <functional>

// Answers the modal message boxes that a test's action opens, from inside
// their nested event loop: records each box's caption, text, icon, buttons
// and place as it is shown, then lets `handler` close it. A watchdog closes whatever modal
// window is left open, so a broken handler fails the test instead of hanging.
// Boxes are marked with a property, not remembered by address: two boxes
// opened one after the other may share the same address.
class MessageBoxAnswerer : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QString informativeText;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QSize size;       // of its frame, as shown
        QPoint offCentre; // see ScreenCentre.h
    };

    QList<Seen> seen;
    bool timedOut = false;
    std::function<void(QMessageBox *)> handler = [](QMessageBox *box) { box->done(QMessageBox::Ok); };

    explicit MessageBoxAnswerer(int watchdogMs = 5000)
    {
        connect(&poll_, &QTimer::timeout, this, [this] { answerOpenBox(); });
        poll_.start(5);
        watchdog_.setSingleShot(true);
        connect(&watchdog_, &QTimer::timeout, this, [this] { closeEverything(); });
        watchdog_.start(watchdogMs);
    }

private:
    void answerOpenBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        seen.append({box->windowTitle(), box->text(), box->informativeText(), box->icon(),
                     box->standardButtons(), box->frameGeometry().size(), offCentre(*box)});
        handler(box);
    }

    void closeEverything()
    {
        while (QWidget *w = QApplication::activeModalWidget()) {
            timedOut = true;
            w->close();
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->reject();
        }
    }

    QTimer poll_;
    QTimer watchdog_;
};
