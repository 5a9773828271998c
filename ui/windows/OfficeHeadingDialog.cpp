/*
 * Edits the office heading stored in the settings. The stored heading is read, its lines become
 * the dialog's texts in stored order, the dialog runs modally, and on accept the texts are turned
 * back into a heading and written. headingFields must follow the order of linesInStoredOrder.
 */
#include "OfficeHeadingDialog.h"

#include "Decompte.h"
#include "StoredHeading.h"
#include "TextConversion.h"
#include "TextFieldsDialog.h"

namespace tarvel {

namespace {

// The fields in the order of the heading's lines (headingValueNames).
const QList<TextFieldsDialog::Field> headingFields{
    {QStringLiteral("EditNom"), QStringLiteral("&Nom de l'étude :")},
    {QStringLiteral("EditAdresse1"), QStringLiteral("&Adresse :")},
    {QStringLiteral("EditAdresse2"), QString()},
    {QStringLiteral("EditAdresse3"), QString()},
    {QStringLiteral("EditAdresse4"), QString()},
    {QStringLiteral("EditTelephone"), QStringLiteral("&Téléphone :")},
    {QStringLiteral("EditCourriel"), QStringLiteral("&Courriel :")},
    {QStringLiteral("EditIdentifiant"), QStringLiteral("&Identifiant :")},
};

QStringList textsOf(const DecompteHeading &h)
{
    QStringList texts;
    for (const std::string *line : linesInStoredOrder(h))
        texts << toQString(*line);
    return texts;
}

// QStringList::value returns an empty string past the end, so a shorter list leaves the remaining
// heading lines empty.
DecompteHeading headingOf(const QStringList &texts)
{
    DecompteHeading h;
    qsizetype field = 0;
    // The field counter advances by one per heading line, in the same order textsOf used.
    for (std::string *line : linesInStoredOrder(h))
        *line = toUtf8(texts.value(field++));
    return h;
}

} // namespace

void editOfficeHeading(QWidget *parent, SettingsStore &store)
{
    // Read before the dialog is built, so the fields open showing the stored lines.
    const DecompteHeading stored = readStoredHeading(store);
    TextFieldsDialog dialog(QStringLiteral("EnteteEtude"), QStringLiteral("En-tête de l'étude"),
                            QStringLiteral("Imprimé en tête de chaque décompte. Chaque ligne est facultative ; "
                                           "une ligne vide n'est pas imprimée. L'identifiant est une ligne libre, "
                                           "par exemple un numéro SIRET."),
                            headingFields, parent);
    dialog.setTexts(textsOf(stored));
    // Captures by reference. This holds because the accept callback can only run while exec()
    // below is running.
    dialog.setOnAccept([&] { writeStoredHeading(store, headingOf(dialog.texts())); });
    dialog.exec();
}

} // namespace tarvel
