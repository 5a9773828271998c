/*
 * Shows application-modal boxes with one OK button and the program title as caption; both public
 * functions share one path that builds, centres and runs the box.
 */
#include "MessageBoxes.h"

#include "ProgramConstants.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace tarvel {

namespace {

QString applicationTitle()
{
    // The size is passed explicitly, so the title need not end in a null.
    return QString::fromUtf8(program::applicationTitle.data(),
                             static_cast<qsizetype>(program::applicationTitle.size()));
}

void centreOnScreen(QMessageBox &box)
{
    // Sizing first gives frameGeometry the final size that the centring uses; with no primary
    // screen the box stays where Qt puts it.
    box.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
}

void runModalBox(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    centreOnScreen(box);
    box.exec();
}

} // namespace

void showPlainMessage(QWidget *parent, const QString &text)
{
    runModalBox(parent, QMessageBox::NoIcon, text);
}

void reportError(QWidget *parent, const QString &errorText)
{
    // The full stop is added here, so callers pass the error text without one.
    runModalBox(parent, QMessageBox::Critical, errorText + u'.');
}

} // namespace tarvel
