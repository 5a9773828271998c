/*
 * Builds the "Décompte" menu on a menu bar and returns its four actions for the caller to connect.
 * The menu, its items and its separator all get object names, so each can be found by name.
 */
#include "DecompteMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace tarvel {

namespace {

QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    return item;
}

} // namespace

DecompteMenuActions addDecompteMenu(QMenuBar *menuBar)
{
    QMenu *menu = menuBar->addMenu(QStringLiteral("&Décompte"));
    menu->setObjectName(QStringLiteral("Decompte1"));
    // The menu and the action that shows it in the bar both carry the name, so a lookup by
    // objectName finds either one.
    menu->menuAction()->setObjectName(QStringLiteral("Decompte1"));

    DecompteMenuActions m;
    m.CopierTotal1 = addItem(menu, QStringLiteral("CopierTotal1"), QStringLiteral("Copier le &total"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m.CopierDetail1 = addItem(menu, QStringLiteral("CopierDetail1"), QStringLiteral("Copier le dé&tail"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // The separator's action is named too, so every entry of the menu can be found by name.
    menu->addSeparator()->setObjectName(QStringLiteral("N5"));
    m.Imprimer1 = addItem(menu, QStringLiteral("Imprimer1"), QStringLiteral("&Imprimer le décompte..."),
                          QKeySequence(Qt::CTRL | Qt::Key_P));
    m.EnregistrerPDF1 = addItem(menu, QStringLiteral("EnregistrerPDF1"),
                                QStringLiteral("Enregistrer le décompte en &PDF..."),
                                QKeySequence(Qt::CTRL | Qt::Key_S));
    return m;
}

} // namespace tarvel
