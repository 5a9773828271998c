/*
 * Builds the main window's menu bar. Four menus are added in order, and each menu, item and
 * separator gets a name through objectName. The three page options are checkable items in one
 * exclusive QActionGroup, with the first one checked. The item pointers come back in a
 * MainMenuActions value. No signal is connected here, so the caller wires every handler
 * afterwards.
 */
#include "MainMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace tarvel {

namespace {

// Names both the QMenu and its menuAction, the entry the bar shows, so either one can be found by
// the same objectName.
QMenu *addMenu(QMenuBar *menuBar, const QString &name, const QString &caption)
{
    QMenu *menu = menuBar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// The default empty QKeySequence leaves the item with no shortcut; the two help items for the web
// sites rely on it.
QAction *addItem(QMenu *menu, const QString &name, const QString &caption,
                 const QKeySequence &shortcut = {})
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    return item;
}

// Separators take a name too. With the default, the help menu's separator gets an empty
// objectName.
void addSeparator(QMenu *menu, const QString &name = {})
{
    menu->addSeparator()->setObjectName(name);
}

// Only checks and groups the item. Whether checking one unchecks the others depends on the group's
// exclusivity, which the caller sets.
QAction *addRadioItem(QMenu *menu, QActionGroup *group, const QString &name, const QString &caption,
                      const QKeySequence &shortcut)
{
    QAction *item = addItem(menu, name, caption, shortcut);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

} // namespace

MainMenuActions buildMainMenu(QMenuBar *menuBar)
{
    // The bar itself is named "MainMenu", alongside the names its menus and items get.
    menuBar->setObjectName(QStringLiteral("MainMenu"));
    MainMenuActions m;

    QMenu *options = addMenu(menuBar, QStringLiteral("Options1"), QStringLiteral("&Options"));
    m.Configuration1 = addItem(options, QStringLiteral("Configuration1"), QStringLiteral("&Configuration"),
                               QKeySequence(Qt::CTRL | Qt::Key_C));
    addSeparator(options, QStringLiteral("N2"));
    m.Quitter1 = addItem(options, QStringLiteral("Quitter1"), QStringLiteral("&Quitter"),
                         QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *pages = addMenu(menuBar, QStringLiteral("Typedecalculs1"), QStringLiteral("Onglets de &calculs"));
    // Parented to the "Onglets de calculs" menu, so Qt deletes the group together with that menu.
    auto *pageItems = new QActionGroup(pages);
    // With exclusivity, checking Option2 by F6 unchecks Option1, so exactly one page option is
    // checked once one has been set.
    pageItems->setExclusive(true);
    m.Option1 = addRadioItem(pages, pageItems, QStringLiteral("Option1"), QStringLiteral("&Droit proportionnel"),
                             QKeySequence(Qt::Key_F5));
    m.Option2 = addRadioItem(pages, pageItems, QStringLiteral("Option2"), QStringLiteral("&Emoluments"),
                             QKeySequence(Qt::Key_F6));
    addSeparator(pages, QStringLiteral("N4"));
    m.Option3 = addRadioItem(pages, pageItems, QStringLiteral("Option3"), QStringLiteral("Calculs de &TVA"),
                             QKeySequence(Qt::Key_F7));
    // Sets the starting check. Because the group is exclusive, Option2 and Option3 start
    // unchecked.
    m.Option1->setChecked(true);

    QMenu *decompte = addMenu(menuBar, QStringLiteral("Decompte1"), QStringLiteral("&Décompte"));
    m.CopierTotal1 = addItem(decompte, QStringLiteral("CopierTotal1"), QStringLiteral("Copier le &total"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m.CopierDetail1 = addItem(decompte, QStringLiteral("CopierDetail1"), QStringLiteral("Copier le &détail"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    addSeparator(decompte, QStringLiteral("N5"));
    m.Imprimer1 = addItem(decompte, QStringLiteral("Imprimer1"), QStringLiteral("&Imprimer le décompte..."),
                          QKeySequence(Qt::CTRL | Qt::Key_P));
    m.EnregistrerPDF1 = addItem(decompte, QStringLiteral("EnregistrerPDF1"),
                                QStringLiteral("Enregistrer le décompte en &PDF..."),
                                QKeySequence(Qt::CTRL | Qt::Key_S));

    // The help menu is named "N1", not after its caption "&?".
    QMenu *help = addMenu(menuBar, QStringLiteral("N1"), QStringLiteral("&?"));
    m.Aide1 = addItem(help, QStringLiteral("Aide1"), QStringLiteral("&Index"), QKeySequence(Qt::Key_F1));
    m.url1 = addItem(help, QStringLiteral("url1"), QStringLiteral("Visiter le site &support Quilbix"));
    m.VisiterlesitedelAFAS1 = addItem(help, QStringLiteral("VisiterlesitedelAFAS1"),
                                      QStringLiteral("Visiter le site de l'&AFAS"));
    addSeparator(help);
    m.Apropos1 = addItem(help, QStringLiteral("Apropos1"), QStringLiteral("A &propos de Tarvel 32bits..."));
    // Returned by value. The pointers stay valid while the menus own their actions, that is, as
    // long as menuBar lives.
    return m;
}

} // namespace tarvel
