#include "AboutBoxLayout.h"

#include "ButtonGlyph.h"
#include "ClickableLabel.h"
#include "ControlFactory.h"
#include "ProgramAddresses.h"
#include "TextConversion.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <string_view>

namespace tarvel {

namespace {

using look::FontStyle;

constexpr QSize clientSize(383, 223);

// The gap between a caption and the link after it, as the box was drawn.
constexpr int linkGap = 2;

// A link at `topLeft`, or further right if the caption before it, in
// today's fonts, would reach it.
ClickableLabel *addLink(QWidget *parent, const QString &name, std::string_view address, QPoint topLeft,
                        const QLabel &caption)
{
    auto *link = new ClickableLabel(toQString(address), parent);
    const int clear = caption.x() + QFontMetrics(caption.font()).horizontalAdvance(caption.text()) + linkGap;
    controls::fitLabel(*link, name, {std::max(topLeft.x(), clear), topLeft.y()}, FontStyle::Regular);
    return link;
}

void createGroupBox(AboutBoxControls &c, QWidget *client)
{
    c.GroupBox = controls::place(new QGroupBox(client), QStringLiteral("GroupBox"), {8, 8, 369, 209});
    QFont bold = c.GroupBox->font();
    bold.setBold(true);
    c.GroupBox->setFont(bold);

    auto *picture = new QLabel(c.GroupBox);
    picture->setPixmap(QPixmap(QStringLiteral(":/tarvel/tarvel-picture.xpm")));
    controls::fitLabel(*picture, QStringLiteral("Image1"), {16, 32}, FontStyle::Regular);
}

void createMakerLines(AboutBoxControls &c)
{
    QGroupBox *box = c.GroupBox;
    controls::addFittedLabel(box, QStringLiteral("Label2"), {72, 24}, QStringLiteral("Réalisation : Quilbix Logiciels"),
                             FontStyle::Bold);
    c.Label7 = controls::addFittedLabel(box, QStringLiteral("Label7"), {80, 40}, QString());
    c.Label10 = controls::addFittedLabel(box, QStringLiteral("Label10"), {80, 56}, QString());
    controls::addFittedLabel(box, QStringLiteral("Label8"), {72, 80}, QStringLiteral("Site support : Quilbix' BBS"),
                             FontStyle::Bold);
    // Numbers from the range kept for fiction, so that nobody is called.
    controls::addFittedLabel(box, QStringLiteral("Label3"), {80, 96}, QStringLiteral("Node 1 : 01 99 00 12 34"));
    controls::addFittedLabel(box, QStringLiteral("Label4"), {80, 112}, QStringLiteral("Node 2 : 01 99 00 12 35"));
}

void createInternetLines(AboutBoxControls &c)
{
    QGroupBox *box = c.GroupBox;
    controls::addFittedLabel(box, QStringLiteral("Label9"), {72, 136}, QStringLiteral("Sur Internet"), FontStyle::Bold);
    const QLabel *web = controls::addFittedLabel(box, QStringLiteral("Label11"), {80, 152}, QStringLiteral("Site Web :"));
    c.Label5 = addLink(box, QStringLiteral("Label5"), program::supportPageAddress, {132, 152}, *web);
    const QLabel *mail = controls::addFittedLabel(box, QStringLiteral("Label6"), {80, 168}, QStringLiteral("Email :"));
    c.Label1 = addLink(box, QStringLiteral("Label1"), program::contactMailAddress, {113, 168}, *mail);
}

// On the window, above the group box's lower right corner.
void createCloseButton(AboutBoxControls &c, QWidget *client)
{
    c.BitBtn1 = controls::addButton(client, QStringLiteral("BitBtn1"), {288, 184, 75, 25}, QStringLiteral("&Fermer"),
                                    buttonGlyph(QStringLiteral(":/tarvel/fermer-glyph.xpm")));
    c.BitBtn1->raise();
}

} // namespace

AboutBoxControls buildAboutBoxControls(QWidget *client)
{
    client->setFixedSize(clientSize);
    AboutBoxControls c;
    createGroupBox(c, client);
    createMakerLines(c);
    createInternetLines(c);
    createCloseButton(c, client);
    // The box opens with the focus on "&Fermer" (Enter closes it); Tab then
    // reaches the links.
    QWidget::setTabOrder(c.BitBtn1, c.Label5);
    QWidget::setTabOrder(c.Label5, c.Label1);
    c.BitBtn1->setFocus();
    return c;
}

} // namespace tarvel
