#pragma once

#include <QDialog>
#include <QString>

class QEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QShowEvent;

namespace tarvel {
class ClickableLabel;
}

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
    void createGroupBox();
    void createMakerLines();
    void createInternetLines();
    void createCloseButton();

    void FormActivate();
    void Label5Click();
    void Label1Click();
    void BitBtn1Click();

    QString programFile_;

    QGroupBox *GroupBox = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label11 = nullptr;
    tarvel::ClickableLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    tarvel::ClickableLabel *Label1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
};
