#pragma once

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace tarvel {

class ClickableLabel;

// The controls of the about box that its handlers use. The others (the
// picture, the contact lines) exist only to be seen; all of them carry their
// names as objectName.
struct AboutBoxControls {
    QGroupBox *GroupBox = nullptr;
    QLabel *Label7 = nullptr;  // the build date
    QLabel *Label10 = nullptr; // the internal build number
    ClickableLabel *Label5 = nullptr; // the web link
    ClickableLabel *Label1 = nullptr; // the e-mail link
    QPushButton *BitBtn1 = nullptr;   // "&Fermer"
};

// Builds the controls of the box's client area, 383 x 223 pixels, on
// `client`: the group box (bold caption, empty until the box is activated)
// holding the picture, the maker's lines, the two links and the build date
// and number (empty too), and the close button over its lower right corner.
// Labels keep the size of their texts, which differ from one desktop's fonts
// to the next; a link starts clear of the caption before it. Connects
// nothing.
AboutBoxControls buildAboutBoxControls(QWidget *client);

} // namespace tarvel
