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
    QStringList texts{toQString(h.name)};
    for (const std::string &line : h.address)
        texts << toQString(line);
    texts << toQString(h.telephone) << toQString(h.email) << toQString(h.identifier);
    return texts;
}

DecompteHeading headingOf(const QStringList &texts)
{
    DecompteHeading h;
    h.name = toUtf8(texts.value(0));
    for (std::size_t i = 0; i < h.address.size(); ++i)
        h.address[i] = toUtf8(texts.value(static_cast<qsizetype>(i) + 1));
    h.telephone = toUtf8(texts.value(5));
    h.email = toUtf8(texts.value(6));
    h.identifier = toUtf8(texts.value(7));
    return h;
}

} // namespace

void editOfficeHeading(QWidget *parent, SettingsStore &store)
{
    const DecompteHeading stored = readStoredHeading(store);
    TextFieldsDialog dialog(QStringLiteral("EnteteEtude"), QStringLiteral("En-tête de l'étude"),
                            QStringLiteral("Imprimé en tête de chaque décompte. Chaque ligne est facultative ; "
                                           "une ligne vide n'est pas imprimée. L'identifiant est une ligne libre, "
                                           "par exemple un numéro SIRET."),
                            headingFields, parent);
    dialog.setTexts(textsOf(stored));
    dialog.setOnAccept([&] { writeStoredHeading(store, headingOf(dialog.texts())); });
    dialog.exec();
}

} // namespace tarvel
