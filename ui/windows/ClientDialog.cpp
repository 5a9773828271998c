/*
 * Shows a two-field dialog for the client's name and file reference, filled from a DecompteClient
 * and written back into it only when accepted.
 */
#include "ClientDialog.h"

#include "Decompte.h"
#include "TextConversion.h"
#include "TextFieldsDialog.h"

namespace tarvel {

bool askForClient(QWidget *parent, DecompteClient &client)
{
    TextFieldsDialog dialog(QStringLiteral("Client"), QStringLiteral("Décompte pour"),
                            QStringLiteral("Le client et la référence du dossier sont imprimés sous "
                                           "l'en-tête ; la référence entre aussi dans le nom du PDF. "
                                           "Tous deux sont facultatifs."),
                            {{QStringLiteral("EditClient"), QStringLiteral("&Client :")},
                             {QStringLiteral("EditReference"), QStringLiteral("&Référence du dossier :")}},
                            parent);
    // Texts fill the fields in the order they were listed: name first, then reference.
    dialog.setTexts({toQString(client.name), toQString(client.reference)});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList texts = dialog.texts();
    // value() gives an empty string for a missing entry; both texts go back to UTF-8.
    client = {toUtf8(texts.value(0)), toUtf8(texts.value(1))};
    return true;
}

} // namespace tarvel
