#include "fabout.h"

#include "ButtonGlyph.h"
#include "ClickableLabel.h"
#include "DateTimeText.h"
#include "FileDateTime.h"
#include "HandlerGuard.h"
#include "LinkLauncher.h"
#include "ProgramAddresses.h"
#include "ProgramConstants.h"
#include "TextConversion.h"
#include "WindowPlacement.h"
#include "VersionInfo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include <string>
#include <string_view>
#include <utility>

using namespace tarvel;

namespace {

constexpr QSize clientSize(383, 223);

enum class Weight { Regular, Bold };

// The labels keep the size of their text, as the box's texts change on
// activation and the fonts differ from one desktop to the next.
void setAutoSizedText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

// Places a label at x, y inside its parent with its own weight: the group
// box's bold caption must not make every label bold.
template <typename Label>
Label *placeLabel(Label *label, const char *name, QPoint topLeft, Weight weight)
{
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(weight == Weight::Bold);
    label->setFont(font);
    label->move(topLeft);
    label->adjustSize();
    return label;
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, QPoint topLeft,
                 Weight weight = Weight::Regular)
{
    return placeLabel(new QLabel(text, parent), name, topLeft, weight);
}

ClickableLabel *addLink(QWidget *parent, const char *name, std::string_view text, QPoint topLeft)
{
    return placeLabel(new ClickableLabel(toQString(text), parent), name, topLeft, Weight::Regular);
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
    createGroupBox();
    createMakerLines();
    createInternetLines();
    createCloseButton();
    centreOnScreen(*this, QGuiApplication::primaryScreen());
}

void Tabout::setUpWindow()
{
    setObjectName(QStringLiteral("about"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(clientSize);
}

void Tabout::createGroupBox()
{
    GroupBox = new QGroupBox(this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    GroupBox->setGeometry(8, 8, 369, 209);
    QFont bold = GroupBox->font();
    bold.setBold(true);
    GroupBox->setFont(bold);

    Image1 = new QLabel(GroupBox);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/tarvel/tarvel-picture.xpm")));
    Image1->move(16, 32);
    Image1->adjustSize();
}

void Tabout::createMakerLines()
{
    Label2 = addLabel(GroupBox, "Label2", QStringLiteral("Réalisation : Quilbix Logiciels"), {72, 24},
                      Weight::Bold);
    Label7 = addLabel(GroupBox, "Label7", QString(), {80, 40});
    Label10 = addLabel(GroupBox, "Label10", QString(), {80, 56});
    Label8 = addLabel(GroupBox, "Label8", QStringLiteral("Site support : Quilbix' BBS"), {72, 80}, Weight::Bold);
    // Numbers from the range kept for fiction, so that nobody is called.
    Label3 = addLabel(GroupBox, "Label3", QStringLiteral("Node 1 : 01 99 00 12 34"), {80, 96});
    Label4 = addLabel(GroupBox, "Label4", QStringLiteral("Node 2 : 01 99 00 12 35"), {80, 112});
}

void Tabout::createInternetLines()
{
    Label9 = addLabel(GroupBox, "Label9", QStringLiteral("Sur Internet"), {72, 136}, Weight::Bold);
    Label11 = addLabel(GroupBox, "Label11", QStringLiteral("Site Web :"), {80, 152});
    Label5 = addLink(GroupBox, "Label5", program::supportPageAddress, {132, 152});
    Label6 = addLabel(GroupBox, "Label6", QStringLiteral("Email :"), {80, 168});
    Label1 = addLink(GroupBox, "Label1", program::contactMailAddress, {113, 168});

    connect(Label5, &ClickableLabel::clicked, this, guardedSlot(this, &Tabout::Label5Click));
    connect(Label1, &ClickableLabel::clicked, this, guardedSlot(this, &Tabout::Label1Click));
}

void Tabout::createCloseButton()
{
    // On the window, above the group box's lower right corner.
    BitBtn1 = new QPushButton(buttonGlyph(QStringLiteral(":/tarvel/fermer-glyph.xpm")), QStringLiteral("&Fermer"),
                              this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(288, 184, 75, 25);
    BitBtn1->raise();
    connect(BitBtn1, &QPushButton::clicked, this, guardedSlot(this, &Tabout::BitBtn1Click));

    // The box's cancel button: Escape presses it. A shortcut of its own keeps
    // the button's Alt+F.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, BitBtn1, &QPushButton::click);
}

bool Tabout::event(QEvent *event)
{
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
    GroupBox->setTitle(product + QStringLiteral(" 32bits - ") + toQString(program::versionText));

    std::string version;
    GetVersion(version);
    setAutoSizedText(Label10, QStringLiteral("Construction interne v") + QString::fromStdString(version));

    setWindowTitle(QStringLiteral("A propos de ") + product + QStringLiteral("..."));

    const QString buildDate = defaultDateTimeText(fileDateTime(programFile_), QLocale());
    setAutoSizedText(Label7, QStringLiteral("Compilation du ") + buildDate);
}

void Tabout::Label5Click()
{
    openLink(toQString(program::supportPageAddress));
}

void Tabout::Label1Click()
{
    openLink(QStringLiteral("mailto:") + toQString(program::contactMailAddress));
}

void Tabout::BitBtn1Click()
{
    reject();
}
