/*
 * Builds the about box. The default constructor uses the running executable as the file whose date
 * is shown. Construction runs four steps: window setup, the controls from the layout into c_, the
 * cancel key, and the handlers, each wrapped by guardedSlot. FormActivate fills the group title,
 * build number, window title and build date. It runs on every showing and every window activation,
 * so these texts are rewritten each time. Label5 opens the support page, Label1 a mail to the
 * contact address, and BitBtn1 closes the box as cancelled.
 */
#include "fabout.h"

#include "ClickableLabel.h"
#include "ControlFactory.h"
#include "DateTimeText.h"
#include "FileDateTime.h"
#include "FixedWindow.h"
#include "HandlerGuard.h"
#include "LinkLauncher.h"
#include "ProgramAddresses.h"
#include "ProgramConstants.h"
#include "TextConversion.h"
#include "VersionInfo.h"
#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <string>
#include <utility>

using namespace tarvel;

namespace {

// The labels keep the size of their text, as the box's texts change on
// activation.
void setFittedText(QLabel *label, const QString &text)
{
    label->setText(text);
    // adjustSize resizes the label to its new text, which a fixed box would not do for it.
    label->adjustSize();
}

} // namespace

Tabout::Tabout(QWidget *parent)
    : Tabout(parent, QCoreApplication::applicationFilePath())
{
}

Tabout::Tabout(QWidget *parent, QString programFile)
    : QDialog(parent), programFile_(std::move(programFile))
{
    setUpWindow();
    createControls();
    createKeys();
    connectHandlers();
}

// Close only, centred on the screen.
void Tabout::setUpWindow()
{
    setObjectName(QStringLiteral("about"));
    setUpFixedWindow(*this, TitleButtons::Close);
    centreWhenShown(*this);
}

void Tabout::createControls()
{
    c_ = buildAboutBoxControls(this);
}

void Tabout::createKeys()
{
    controls::makeCancelButton(c_.BitBtn1);
}

void Tabout::connectHandlers()
{
    connect(c_.Label5, &ClickableLabel::clicked, this, guardedSlot(this, &Tabout::Label5Click));
    connect(c_.Label1, &ClickableLabel::clicked, this, guardedSlot(this, &Tabout::Label1Click));
    connect(c_.BitBtn1, &QPushButton::clicked, this, guardedSlot(this, &Tabout::BitBtn1Click));
}

bool Tabout::event(QEvent *event)
{
    // FormActivate runs before the base class sees the event, and the event is always passed on.
    if (event->type() == QEvent::WindowActivate)
        guardedSlot(this, &Tabout::FormActivate)();
    return QDialog::event(event);
}

void Tabout::showEvent(QShowEvent *event)
{
    // The texts are there from the first showing, even where the window
    // system is slow to activate the box or never does.
    guardedSlot(this, &Tabout::FormActivate)();
    QDialog::showEvent(event);
}

void Tabout::FormActivate()
{
    const QString product = toQString(program::productName);
    // The title is the product name, " 32bits - ", then the version text.
    c_.GroupBox->setTitle(product + QStringLiteral(" 32bits - ") + toQString(program::versionText));

    std::string version;
    // GetVersion fills version through its reference argument.
    GetVersion(version);
    setFittedText(c_.Label10, QStringLiteral("Construction interne v") + QString::fromStdString(version));

    setWindowTitle(QStringLiteral("A propos de ") + product + QStringLiteral("..."));

    // The build date is the modification time of programFile_, formatted for the default locale.
    const QString buildDate = defaultDateTimeText(fileDateTime(programFile_), QLocale());
    setFittedText(c_.Label7, QStringLiteral("Compilation du ") + buildDate);
}

void Tabout::Label5Click()
{
    openLink(toQString(program::supportPageAddress));
}

void Tabout::Label1Click()
{
    // The "mailto:" prefix turns the contact address into a mail link for openLink.
    openLink(QStringLiteral("mailto:") + toQString(program::contactMailAddress));
}

void Tabout::BitBtn1Click()
{
    // reject closes the box as cancelled, as Escape does through the cancel button.
    reject();
}
