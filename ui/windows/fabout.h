#pragma once

#include "AboutBoxLayout.h"

#include <QDialog>
#include <QString>

class QEvent;
class QShowEvent;

// The about box: the product's name and version, the internal build number,
// the build date (the executable's modification time), the maker's contact
// lines and two links, the support page and the e-mail address. Opened
// modally by the main window, created for each opening and destroyed when it
// closes; it changes nothing elsewhere.
class Tabout : public QDialog {
    Q_OBJECT

public:
    explicit Tabout(QWidget *parent = nullptr);
    // `programFile` is the file whose modification time is shown as the build
    // date; the box of the running program uses its own executable.
    Tabout(QWidget *parent, QString programFile);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUpWindow();
    void createControls();
    void createKeys();
    void connectHandlers();

    void FormActivate();
    void Label5Click();
    void Label1Click();
    void BitBtn1Click();

    tarvel::AboutBoxControls c_;
    QString programFile_;
};
