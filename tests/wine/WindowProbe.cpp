#include "WindowProbe.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSaveFile>
#include <QStyle>
#include <QWidget>

#include <iterator>
#include <utility>

#include <windows.h>

namespace {

constexpr int pollMilliseconds = 50;

// The main window: the one top-level window that holds the result panel Res1.
QWidget *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->findChild<QLabel *>(QStringLiteral("Res1")))
            return window;
    }
    return nullptr;
}

// What a label shows or an edit holds, as the window tests read it.
QString shownText(QWidget *window, const QString &name)
{
    if (auto *label = window->findChild<QLabel *>(name))
        return label->text();
    if (auto *edit = window->findChild<QLineEdit *>(name))
        return edit->text();
    return QStringLiteral("<none>");
}

// The caption Windows itself holds for the window, as the task bar shows it.
QString nativeCaption(QWidget *window)
{
    const auto handle = reinterpret_cast<HWND>(window->winId());
    wchar_t text[256] = {};
    const int length = GetWindowTextW(handle, text, static_cast<int>(std::size(text)));
    return QString::fromWCharArray(text, length);
}

// The name of the style the program draws with, under its own proxy (which
// has no name of its own).
QString styleName()
{
    QStyle *style = QApplication::style();
    if (auto *proxy = qobject_cast<QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style->name();
}

} // namespace

WindowProbe::WindowProbe(QString reportFile, QObject *parent) : QObject(parent), reportPath(std::move(reportFile))
{
    connect(&poll, &QTimer::timeout, this, &WindowProbe::report);
    poll.start(pollMilliseconds);
}

QString WindowProbe::snapshot() const
{
    QWidget *window = mainWindow();
    if (!window)
        return {};
    QString text;
    const auto line = [&text](const char *name, const QString &value) {
        text += QLatin1String(name) + u'=' + value + u'\n';
    };
    line("platform", QGuiApplication::platformName());
    line("style", styleName());
    line("caption", window->windowTitle());
    line("native-caption", nativeCaption(window));
    line("position", QStringLiteral("%1,%2").arg(window->x()).arg(window->y()));
    line("active", window->isActiveWindow() ? QStringLiteral("yes") : QStringLiteral("no"));
    line("Saisie", shownText(window, QStringLiteral("Saisie")));
    line("Res1", shownText(window, QStringLiteral("Res1")));
    // In French once Qt's translation is found beside the program.
    if (const auto *copyTotal = window->findChild<QAction *>(QStringLiteral("CopierTotal1")))
        line("CopierTotal1-shortcut", copyTotal->shortcut().toString(QKeySequence::NativeText));
    return text;
}

void WindowProbe::report()
{
    const QString text = snapshot();
    if (text.isEmpty() || text == lastReport)
        return;
    QSaveFile file(reportPath);
    if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
        lastReport = text;
}
