#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

#include <map>
#include <utility>

// Answers the program's dialogs of text fields by their objectName ("Client"
// before printing, "EnteteEtude" for the heading): records the texts each
// opened on, types the texts given into their fields (replacing what was
// there) and presses "OK", or "Annuler". A dialog still open after "OK" (a
// write that failed) is recorded and cancelled.
class FieldsAnswerer : public QObject {
public:
    using Texts = std::map<QString, QString>; // field's objectName -> text
    QList<Texts> openedOn;
    Texts typed;
    bool cancel = false;
    int stayedOpen = 0;

    explicit FieldsAnswerer(QString dialogName) : dialogName_(std::move(dialogName))
    {
        connect(&poll_, &QTimer::timeout, this, [this] { answer(); });
        poll_.start(5);
    }

private:
    void answer()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != dialogName_ || !dialog->isVisible())
            return;
        if (dialog->property("answeredByTest").toBool()) {
            ++stayedOpen;
            dialog->reject();
            return;
        }
        dialog->setProperty("answeredByTest", true);
        Texts shown;
        for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            shown[edit->objectName()] = edit->text();
        openedOn << shown;
        for (const auto &[name, text] : typed) {
            QLineEdit *edit = dialog->findChild<QLineEdit *>(name);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            // Key by key; a letter beyond ASCII as the keyboard sends it, by its text.
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(cancel ? QStringLiteral("BtAnnuler") : QStringLiteral("BtOK")),
                          Qt::LeftButton);
    }

    QString dialogName_;
    QTimer poll_;
};
