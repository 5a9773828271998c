#include "HandlerGuard.h"

#include "DetailedError.h"
#include "FloatError.h"
#include "MessageBoxes.h"
#include "SettingsError.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <exception>
#include <new>
#include <optional>

namespace tarvel {

namespace {

// Which file, and why: "/home/anne/.config/Tarvel/Tarvel.conf" and below it
// "Permission non accordée", or the value whose text could not be read as a
// rate. Empty for the registry's own errors.
QString informativeTextOf(const SettingsError &e)
{
    QString text = QString::fromUtf8(e.file());
    for (const std::string &line : {e.reason(), e.valueName()})
        if (!line.empty())
            text += u'\n' + QString::fromUtf8(line);
    return text;
}

// The window that opened `window` (its parent's window), or null.
const QWidget *ownerOf(const QWidget *window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

// Whether `window` is `owner` or was opened from it, directly or not.
bool belongsTo(const QWidget *window, const QWidget *owner)
{
    for (; window; window = ownerOf(window)) {
        if (window == owner)
            return true;
    }
    return false;
}

} // namespace

bool blockedByModalWindow(const QWidget &widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    const QWidget *window = widget.window();
    if (!modal || belongsTo(window, modal))
        return false;
    if (modal->windowModality() == Qt::WindowModal)
        return belongsTo(modal, window); // it blocks the windows it was opened from
    return true;
}

void runGuarded(QWidget *parent, const std::function<void()> &handler)
{
    std::optional<QString> error;
    QString informativeText;
    try {
        handler();
    } catch (const FloatError &e) {
        error = QString::fromUtf8(e.what());
    } catch (const SettingsError &e) {
        error = QString::fromUtf8(e.what());
        informativeText = informativeTextOf(e);
    } catch (const DetailedError &e) {
        error = QString::fromUtf8(e.what());
        informativeText = QString::fromStdString(e.details());
    } catch (const std::bad_alloc &) {
        error = QStringLiteral("Mémoire insuffisante");
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("Erreur inattendue");
    }
    if (error)
        reportError(parent, *error, informativeText);
}

} // namespace tarvel
