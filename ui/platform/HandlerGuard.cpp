#include "HandlerGuard.h"

#include "FloatError.h"
#include "MessageBoxes.h"
#include "SettingsError.h"

#include <QString>

#include <exception>
#include <new>
#include <optional>

namespace tarvel {

void runGuarded(QWidget *parent, const std::function<void()> &handler)
{
    std::optional<QString> error;
    try {
        handler();
    } catch (const FloatError &e) {
        error = QString::fromUtf8(e.what());
    } catch (const SettingsError &e) {
        error = QString::fromUtf8(e.what());
    } catch (const std::bad_alloc &) {
        error = QStringLiteral("Mémoire insuffisante");
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("Erreur inattendue");
    }
    if (error)
        reportError(parent, *error);
}

} // namespace tarvel
