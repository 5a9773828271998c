/*
 * Translates a failed file operation's reason into French by checking a table of error numbers,
 * each with the C library's English text and a French message. A reason matches an entry when it
 * equals the English text, or the text that strerror gives for that number in the current locale.
 * The first matching entry's French wording is returned, and an unmatched reason comes back
 * unchanged.
 */
#include "SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace tarvel {

namespace {

// An error number, paired with the two texts a reason is compared against and the text that
// replaces it.
struct ErrorText {
    int number;
    std::string_view english; // the C library's text in the C locale, as Qt writes some
    std::string_view french;  // its French message
};

// The numbers a file that cannot be opened, written or renamed ends in.
constexpr ErrorText errorTexts[] = {
    {EPERM, "Operation not permitted", "Opération non permise"},
    {ENOENT, "No such file or directory", "Aucun fichier ou dossier de ce type"},
    {EINTR, "Interrupted system call", "Appel système interrompu"},
    {EIO, "Input/output error", "Erreur d'entrée/sortie"},
    {EAGAIN, "Resource temporarily unavailable", "Ressource temporairement non disponible"},
    {ENOMEM, "Cannot allocate memory", "Ne peut allouer de la mémoire"},
    {EACCES, "Permission denied", "Permission non accordée"},
    {EBUSY, "Device or resource busy", "Périphérique ou ressource occupé"},
    {EEXIST, "File exists", "Le fichier existe"},
    {EXDEV, "Invalid cross-device link", "Lien physique inter-périphérique invalide"},
    {ENOTDIR, "Not a directory", "N'est pas un dossier"},
    {EISDIR, "Is a directory", "est un dossier"},
    {EINVAL, "Invalid argument", "Argument invalide"},
    {ENFILE, "Too many open files in system", "Trop de fichiers ouverts dans le système"},
    {EMFILE, "Too many open files", "Trop de fichiers ouverts"},
    {ETXTBSY, "Text file busy", "Fichier texte occupé"},
    {EFBIG, "File too large", "Fichier trop gros"},
    {ENOSPC, "No space left on device", "Aucun espace disponible sur le périphérique"},
    {EROFS, "Read-only file system", "Système de fichiers accessible en lecture seulement"},
    {EMLINK, "Too many links", "Trop de liens"},
    {ENAMETOOLONG, "File name too long", "Nom de fichier trop long"},
    {ELOOP, "Too many levels of symbolic links", "Trop de niveaux de liens symboliques"},
#ifdef EDQUOT
    {EDQUOT, "Disk quota exceeded", "Débordement du quota d'espace disque"},
#endif
#ifdef ESTALE
    {ESTALE, "Stale file handle", "Panne d'accès au fichier"},
#endif
};

// The C library's text in the user's language, as Qt writes it for most numbers.
QString systemText(int errorNumber)
{
    // strerror gives the text in the current locale's 8-bit encoding; it is trimmed so that
    // surrounding blanks do not stop a match.
    return QString::fromLocal8Bit(std::strerror(errorNumber)).trimmed();
}

} // namespace

QString frenchReason(const QString &reason)
{
    for (const ErrorText &e : errorTexts) {
        // The cheap English comparison runs first. The localised text is rebuilt on every miss, so
        // an unmatched reason costs one strerror call per entry.
        if (reason == QLatin1StringView(e.english.data(), static_cast<qsizetype>(e.english.size()))
            || reason == systemText(e.number))
            return QString::fromUtf8(e.french.data(), static_cast<qsizetype>(e.french.size()));
    }
    // A text that matches no entry is returned as given.
    return reason;
}

} // namespace tarvel
