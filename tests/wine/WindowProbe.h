#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Loaded into the real tarvel.exe by the Wine checks (a Qt generic plugin,
// QT_QPA_GENERIC_PLUGINS=tarvelprobe:<file>), never installed: it writes what
// the main window shows, as "name=text" lines, to <file> whenever that
// changes, so that a script that types into the window through the X server
// can read the figures back.
class WindowProbe : public QObject
{
public:
    explicit WindowProbe(QString reportFile, QObject *parent = nullptr);

private:
    void report();
    QString snapshot() const;

    QString reportPath;
    QString lastReport;
    QTimer poll;
};
