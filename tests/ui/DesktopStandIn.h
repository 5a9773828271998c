#pragma once

#include <QObject>
#include <QStringList>

class QUrl;

// Stands in for the desktop's browser and mail program for as long as it
// lives: QDesktopServices hands it every web and "mailto:" address that the
// program opens, and nothing reaches the real desktop.
class DesktopStandIn : public QObject {
    Q_OBJECT

public:
    DesktopStandIn();
    ~DesktopStandIn() override;
    DesktopStandIn(const DesktopStandIn &) = delete;
    DesktopStandIn &operator=(const DesktopStandIn &) = delete;

    QStringList received; // the addresses, as the desktop received them

public slots:
    void open(const QUrl &url);
};
