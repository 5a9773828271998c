// The main window as laid out: where each control is, how it looks, the menu,
// the focus order and what a screen reader is told.

#include "FmereDriver.h"
#include "Ink.h"
#include "TemporaryStore.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// A control's place: its parent's name and its geometry inside that parent.
void addPlace(const char *name, const char *parent, QRect geometry)
{
    // The row tag is the control's objectName; places() looks the control up again through
    // QTest::currentDataTag(), so each tag must be unique and spelled exactly as the object is
    // named.
    QTest::newRow(name) << QString::fromLatin1(parent) << geometry;
}

// Gives the name that places() compares with its "parent" column, or an empty string for a widget
// without a parent, which matches no row.
QString parentName(const QWidget *widget)
{
    // The pages of a QTabWidget sit in an inner stack.
    const QWidget *parent = widget->parentWidget();
    // Only a page itself has the stack as its direct parent, so Tab1 reports PageControl while the
    // children of Tab1 still report Tab1.
    if (parent && parent->inherits("QStackedWidget"))
        parent = parent->parentWidget();
    return parent ? parent->objectName() : QString();
}

} // namespace

// One window serves every test function: it is built and shown once in initTestCase. QtTest runs
// the slots in declaration order, so slots that press F5, F6 or F7 leave a page selected for those
// after them, and each of those later slots selects its page first.
class FmereLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // The font substitutes are installed before the driver creates the window.
    void initTestCase()
    {
        tarvel::installFontSubstitutes();
        driver_ = std::make_unique<FmereDriver>(store_);
        // show() is false if the window is never exposed, never becomes active, or ends with no
        // focus widget.
        QVERIFY(driver_->show());
    }
    // Destroys the window explicitly here rather than leaving it to the test object's destruction.
    void cleanupTestCase() { driver_.reset(); }

    void windowFrame();
    void places_data();
    void places();
    void looks_data();
    void looks();
    void captions_data();
    void captions();
    void bevels_data();
    void bevels();
    void pages();
    void menu_data();
    void menu();
    void menuLettersAreDistinct();
    void glyphs();
    void focusOrder_data();
    void focusOrder();
    void screenReaderNames();
    void resultCaptionsClearTheirTotals_data();
    void resultCaptionsClearTheirTotals();
    void loweredBevelsShowBothEdges_data();
    void loweredBevelsShowBothEdges();

private:
    // Valid only between initTestCase and cleanupTestCase; driver_ is null outside that span.
    FmereDriver &driver() { return *driver_; }

    // store_ is declared before driver_, so it is constructed first and destroyed after the window
    // built from its settings.
    TemporaryStore store_;
    std::unique_ptr<FmereDriver> driver_;
};

void FmereLayoutTest::windowFrame()
{
    TMere &window = driver().window();
    QWidget *client = window.centralWidget();
    // The client size is fixed, and the window adds only the menu bar's height: with a 20-pixel
    // bar the window must be 430 by 337.
    QCOMPARE(client->size(), QSize(430, 317));
    QCOMPARE(client->y(), window.menuBar()->height()); // the client area lies below the menu bar
    // Equal minimum and maximum sizes make the window unresizable, which matches the absent
    // maximize button checked below.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.size(), QSize(430, 317 + window.menuBar()->height()));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void FmereLayoutTest::places_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    // Only rows whose parent begins with "Tab" are also checked for containment, so client-level
    // rows such as this one (433 wide in a 430-wide client) are compared by geometry alone.
    addPlace("Bevel1", "client", {0, 0, 433, 9});
    addPlace("PanelTitre", "client", {8, 7, 417, 41});
    addPlace("PageControl", "client", {8, 56, 417, 225});
    addPlace("StaticText1", "client", {16, 292, 60, 20});
    addPlace("Saisie", "client", {88, 288, 113, 26});
    addPlace("BtEfface", "client", {208, 288, 65, 25});
    addPlace("BtFermer", "client", {328, 288, 91, 25});

    addPlace("Panel14", "Tab1", {8, 16, 201, 123});
    const char *dutyLabels[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    const char *dutyBases[] = {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"};
    const char *dutyFees[] = {"Panel6", "Panel7", "Panel8", "Panel9", "Panel10"};
    for (int k = 0; k < 5; ++k) {
        // Rows step down by 24 pixels: for k = 4 the label sits at y 104 and ends at 117, inside
        // the 123-pixel height of Panel14.
        addPlace(dutyLabels[k], "Panel14", {8, 8 + 24 * k, 185, 13}); // right edge at 193
        // The bases and fees share that 24-pixel step, offset to y 18; for k = 4 they span y 114
        // to 137 on Tab1.
        addPlace(dutyBases[k], "Tab1", {216, 18 + 24 * k, 97, 23});
        addPlace(dutyFees[k], "Tab1", {320, 18 + 24 * k, 81, 23});
    }
    addPlace("StaticText2", "Tab1", {80, 161, 321, 20});
    // Res1 (y 152 to 185) sits over StaticText2 (y 161 to 181); resultCaptionsClearTheirTotals
    // checks that the caption's text clears the panel.
    addPlace("Res1", "Tab1", {184, 152, 177, 33});

    const char *feeLabels[] = {"Label9", "Label10", "Label11", "Label12", "Label13",
                               "Label14", "Label15", "Label16", "Label17"};
    const char *feeBases[] = {"Panel15", "Panel16", "Panel17", "Panel18", "Panel19",
                              "Panel20", "Panel21", "Panel22", "Panel23"};
    const char *fees[] = {"Panel24", "Panel25", "Panel26", "Panel27", "Panel28",
                          "Panel29", "Panel30", "Panel31", "Panel32"};
    for (int k = 0; k < 9; ++k) {
        // Nine rows 16 pixels apart, starting at y 0: the last one (k = 8) sits at y 128, and its
        // 17-pixel panels end at 145.
        addPlace(feeLabels[k], "Tab2", {8, 16 * k, 169, 13});
        addPlace(feeBases[k], "Tab2", {192, 16 * k, 89, 17});
        addPlace(fees[k], "Tab2", {304, 16 * k, 89, 17});
    }
    addPlace("StaticText3", "Tab2", {80, 164, 321, 20});
    addPlace("Res2", "Tab2", {184, 160, 177, 25});

    addPlace("Panel11", "Tab3", {0, 7, 265, 106});
    addPlace("Label6", "Panel11", {16, 14, 97, 13});
    addPlace("Label7", "Panel11", {16, 46, 97, 13});
    addPlace("Label8", "Panel11", {16, 77, 97, 13});
    addPlace("Edit1", "Panel11", {120, 8, 137, 25});
    addPlace("Panel12", "Panel11", {120, 40, 137, 25});
    addPlace("Panel13", "Panel11", {120, 72, 137, 25});
    addPlace("GroupeTVA", "Tab3", {272, 0, 129, 113});
    addPlace("GroupeSource", "Tab3", {272, 120, 129, 65});
}

void FmereLayoutTest::places()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    // The data tag is the objectName, so a row whose name matches no child fails at the QVERIFY
    // that follows.
    const QWidget *control = driver().control(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(parentName(control), parent);
    QCOMPARE(control->geometry(), geometry);
    // Nothing sticks out of its page.
    if (parent.startsWith(QLatin1String("Tab")))
        QVERIFY(control->parentWidget()->rect().contains(control->geometry()));
}

void FmereLayoutTest::looks_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("colour"); // empty: the window-text colour; else the hue
    // Each row is named after the control to inspect; "client" is the central widget's own
    // objectName.
    const auto add = [](const char *name, const char *family, int size, const char *style, const char *colour) {
        QTest::newRow(name) << QString::fromLatin1(family) << size << QString::fromLatin1(style)
                            << QString::fromLatin1(colour);
    };
    add("client", "MS Sans Serif", 11, "regular", "");
    add("PanelTitre", "Comic Sans MS", 16, "regular", "");
    add("StaticText1", "Arial", 13, "bold italic", "");
    add("Saisie", "Arial", 15, "bold", "red");
    add("Panel3", "MS Sans Serif", 13, "bold", "");
    add("Panel8", "MS Sans Serif", 13, "bold", "red");
    add("StaticText2", "Arial", 13, "bold italic", "blue");
    add("Res1", "Arial", 21, "bold", "blue");
    add("Label9", "MS Sans Serif", 11, "regular", "");
    add("Panel20", "MS Sans Serif", 11, "regular", "");
    add("Panel29", "MS Sans Serif", 11, "regular", "red");
    add("StaticText3", "Arial", 13, "bold italic", "blue");
    add("Res2", "Arial", 16, "bold", "blue");
    add("Label8", "MS Sans Serif", 11, "bold", "");
    add("Edit1", "MS Sans Serif", 16, "bold", "red");
    add("Panel12", "MS Sans Serif", 16, "bold", "");
    add("Panel13", "MS Sans Serif", 19, "bold", "blue");
    add("GroupeTVA", "MS Sans Serif", 13, "bold", "");
    add("GroupeSource", "MS Sans Serif", 11, "regular", "");
}

void FmereLayoutTest::looks()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(QString, style);
    QFETCH(QString, colour);
    const QWidget *control = driver().control(QTest::currentDataTag());
    QVERIFY(control);
    const QFont font = control->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    // Italic only counts alongside bold: an italic font that is not bold is reported as "regular"
    // and compares against that.
    QCOMPARE(QString::fromLatin1(font.bold() ? (font.italic() ? "bold italic" : "bold") : "regular"), style);
    // A line edit colours its text with the Text role, while labels and panels use WindowText.
    const QPalette::ColorRole role = qobject_cast<const QLineEdit *>(control) ? QPalette::Text : QPalette::WindowText;
    const QColor shown = control->palette().color(role);
    // An empty colour means the control keeps the application's default for that role.
    if (colour.isEmpty()) {
        QCOMPARE(shown, QApplication::palette().color(role));
    } else if (colour == QLatin1String("blue")) {
        QCOMPARE(shown, QColor(0, 0, 255)); // pure blue reads on the light default
    } else {
        // Pure red does not (3.48:1 on the page, 4:1 in an edit): a deeper red.
        QCOMPARE(shown.hslHue(), 0);
        // Hue 0 with full saturation allows only a red with no green or blue mixed in. QColor(192,
        // 0, 0) passes; QColor(255, 0, 0) fails on the next check.
        QCOMPARE(shown.hslSaturation(), 255);
        // On failure the message shows the colour's name, for example #c00000.
        QVERIFY2(shown.red() < 255, qPrintable(shown.name()));
    }
}

void FmereLayoutTest::captions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    const int right = Qt::AlignRight;
    // The 49 spaces leave room for the total panel, which is placed over the middle of the
    // caption.
    const QString result = QStringLiteral("Résultat :") + QString(49, u' ') + QStringLiteral("Fr HT");
    // Only the horizontal bits are compared (see the mask in captions()), so vertical alignment is
    // left free.
    QTest::newRow("PanelTitre") << "Calculs de Droit proportionnel et des Emoluments" << int(Qt::AlignHCenter);
    QTest::newRow("StaticText1") << "Somme :" << int(Qt::AlignLeft);
    QTest::newRow("Label1") << "Tranche de 1 à 7 000 Fr :" << right;
    QTest::newRow("Label2") << "Tranche de 7 000,01 à 14 000 Fr :" << right;
    QTest::newRow("Label3") << "Tranche de 14 000,01 à 26 000 Fr :" << right;
    QTest::newRow("Label4") << "Tranche de 26 000,01 à 60 000 Fr :" << right;
    QTest::newRow("Label5") << "Tranche au dessus de 60 000 Fr :" << right;
    QTest::newRow("StaticText2") << result << right;
    QTest::newRow("Label9") << "De 0 à 19 800 F" << right;
    QTest::newRow("Label10") << "De 19800.01 à 39 600 F" << right;
    QTest::newRow("Label11") << "De 39 600.01 à 59 400 F" << right;
    QTest::newRow("Label12") << "De 59 400.01 à 99 000 F" << right;
    QTest::newRow("Label13") << "De 99 000.01 à 198 000 F" << right;
    QTest::newRow("Label14") << "De 198 000.01 à 990 000 F" << right;
    QTest::newRow("Label15") << "De 990 000.01 à 4 950 000 F" << right;
    QTest::newRow("Label16") << "De 4 950 000.01 à 9 900 000 F" << right;
    QTest::newRow("Label17") << "Au dessus de 9 900 000 F" << right;
    QTest::newRow("StaticText3") << result << right;
    QTest::newRow("Label6") << "Source (HT) :" << right;
    QTest::newRow("Label7") << "Taxe :" << right;
    QTest::newRow("Label8") << "Résultat (TTC) :" << right;
    // The result figures are read before any sum is typed; screenReaderNames, which types one, is
    // declared later.
    QTest::newRow("Res1") << "0.00" << right;
    QTest::newRow("Panel15") << "0.00" << right;
    QTest::newRow("Panel13") << "0.00" << right;
}

void FmereLayoutTest::captions()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    const auto *label = driver().control<QLabel>(QTest::currentDataTag());
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
}

void FmereLayoutTest::bevels_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("shadow");
    QTest::addColumn<int>("lineWidth");
    // Shape and shadow travel as int so the columns need no enum metatype; bevels() casts back to
    // int before comparing.
    const auto add = [](const char *name, QFrame::Shape shape, QFrame::Shadow shadow, int width) {
        QTest::newRow(name) << int(shape) << int(shadow) << width;
    };
    add("Bevel1", QFrame::HLine, QFrame::Sunken, 1);
    add("PanelTitre", QFrame::Panel, QFrame::Raised, 1);
    add("Panel14", QFrame::Box, QFrame::Sunken, 1);
    add("Panel1", QFrame::Panel, QFrame::Sunken, 1);
    add("Panel10", QFrame::Panel, QFrame::Sunken, 1);
    // Only the two result panels use a 3-pixel line; every other framed control uses 1.
    add("Res1", QFrame::Panel, QFrame::Sunken, 3);
    add("Panel15", QFrame::Box, QFrame::Sunken, 1);
    add("Panel32", QFrame::Box, QFrame::Sunken, 1);
    add("Res2", QFrame::Panel, QFrame::Sunken, 3);
    add("Panel11", QFrame::Box, QFrame::Sunken, 1);
    add("Panel12", QFrame::Panel, QFrame::Sunken, 1);
    add("Panel13", QFrame::Panel, QFrame::Sunken, 1);
}

void FmereLayoutTest::bevels()
{
    QFETCH(int, shape);
    QFETCH(int, shadow);
    QFETCH(int, lineWidth);
    const auto *frame = driver().control<QFrame>(QTest::currentDataTag());
    QVERIFY(frame);
    QCOMPARE(int(frame->frameShape()), shape);
    QCOMPARE(int(frame->frameShadow()), shadow);
    QCOMPARE(frame->lineWidth(), lineWidth);
}

void FmereLayoutTest::pages()
{
    const auto *pages = driver().control<QTabWidget>("PageControl");
    QCOMPARE(pages->tabPosition(), QTabWidget::South);
    QCOMPARE(pages->count(), 3);
    const QStringList names{QStringLiteral("Tab1"), QStringLiteral("Tab2"), QStringLiteral("Tab3")};
    const QStringList titles{QStringLiteral("Droit proportionnel"), QStringLiteral("Emoluments"),
                             QStringLiteral("Calculs de TVA")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pages->widget(i)->objectName(), names[i]);
        QCOMPARE(pages->tabText(i), titles[i]);
    }
    // item() searches all descendants, so this confirms the first radio button sits directly in
    // its group box.
    QCOMPARE(driver().item("GroupeTVA", 0)->parentWidget()->objectName(), QStringLiteral("GroupeTVA"));
    QCOMPARE(driver().control<QGroupBox>("GroupeTVA")->title(), QStringLiteral("Taux de TVA"));
    QCOMPARE(driver().control<QGroupBox>("GroupeSource")->title(), QStringLiteral("Source"));
    // Item indices follow findChildren order, the order in which the buttons were created as
    // children.
    QCOMPARE(driver().item("GroupeSource", 0)->text(), QStringLiteral("Droit Proportionnel"));
    QCOMPARE(driver().item("GroupeSource", 1)->text(), QStringLiteral("Emoluments"));
}

void FmereLayoutTest::menu_data()
{
    // A separator row has an empty caption and shortcut, and in N1 an empty name as well, so it
    // encodes as "|||".
    QTest::addColumn<QStringList>("items"); // name|caption|shortcut|radio, in menu order
    QTest::addColumn<QString>("caption");
    QTest::newRow("Options1") << QStringList{"Configuration1|&Configuration|Ctrl+C|", "N2|||",
                                             "Quitter1|&Quitter|Ctrl+Q|"}
                              << "&Options";
    QTest::newRow("Typedecalculs1") << QStringList{"Option1|&Droit proportionnel|F5|radio checked",
                                                   "Option2|&Emoluments|F6|radio", "N4|||",
                                                   "Option3|Calculs de &TVA|F7|radio"}
                                    << "Onglets de &calculs";
    QTest::newRow("Decompte1") << QStringList{"CopierTotal1|Copier le &total|Ctrl+Shift+C|",
                                              "CopierDetail1|Copier le &détail|Ctrl+Shift+D|", "N5|||",
                                              "Imprimer1|&Imprimer le décompte...|Ctrl+P|",
                                              "EnregistrerPDF1|Enregistrer le décompte en &PDF...|Ctrl+S|"}
                               << "&Décompte";
    QTest::newRow("N1") << QStringList{"Aide1|&Index|F1|", "url1|Visiter le site &support Quilbix||",
                                       "VisiterlesitedelAFAS1|Visiter le site de l'&AFAS||", "|||",
                                       "Apropos1|A &propos de Tarvel 32bits...||"}
                        << "&?";
}

void FmereLayoutTest::menu()
{
    QFETCH(QStringList, items);
    QFETCH(QString, caption);
    QCOMPARE(driver().window().menuBar()->objectName(), QStringLiteral("MainMenu"));
    const auto *menu = driver().control<QMenu>(QTest::currentDataTag());
    QVERIFY(menu);
    QCOMPARE(menu->title(), caption);
    QStringList shown;
    // Separators come out as "name|||", since they have no text, no shortcut and are not
    // checkable.
    for (const QAction *item : menu->actions()) {
        QString kind;
        if (item->isCheckable())
            kind = QLatin1String(item->isChecked() ? "radio checked" : "radio");
        // PortableText keeps the shortcut text the same whatever the platform and locale, for
        // example "Ctrl+Shift+C".
        shown << item->objectName() + u'|' + item->text() + u'|'
                     + item->shortcut().toString(QKeySequence::PortableText) + u'|' + kind;
    }
    QCOMPARE(shown, items);
}

void FmereLayoutTest::glyphs()
{
    const QIcon cancel = driver().control<QPushButton>("BtEfface")->icon();
    // A 16-pixel pixmap is null if the button has no icon at all.
    QVERIFY(!cancel.pixmap(16).isNull());
    const QIcon quit = driver().control<QPushButton>("BtFermer")->icon();
    const QImage normal = quit.pixmap(16, QIcon::Normal).toImage();
    const QImage disabled = quit.pixmap(16, QIcon::Disabled).toImage();
    QCOMPARE(normal.size(), QSize(16, 16));
    QCOMPARE(disabled.size(), QSize(16, 16));
    // The disabled pixmap must differ from the normal one, so the button looks different when
    // disabled.
    QVERIFY(normal != disabled);
    // The & marks the Alt letter; menuLettersAreDistinct applies the same rule to the menus.
    QCOMPARE(driver().control<QPushButton>("BtEfface")->text(), QStringLiteral("&Efface"));
    QCOMPARE(driver().control<QPushButton>("BtFermer")->text(), QStringLiteral("&Quitter"));
}

void FmereLayoutTest::focusOrder_data()
{
    QTest::addColumn<Qt::Key>("page");
    QTest::addColumn<QStringList>("order");
    // Each list ends back at Saisie, which shows that Tab cycles through every stop on the page.
    QTest::newRow("Droit proportionnel") << Qt::Key_F5
                                         << QStringList{"PageControl", "BtEfface", "BtFermer", "Saisie"};
    QTest::newRow("Calculs de TVA") << Qt::Key_F7
                                    << QStringList{"PageControl", "GroupeTVA", "GroupeSource", "Edit1",
                                                   "BtEfface", "BtFermer", "Saisie"};
}

void FmereLayoutTest::focusOrder()
{
    QFETCH(Qt::Key, page);
    QFETCH(QStringList, order);
    // Focusing Saisie gives the Tab walk a known start; the page key then changes the page without
    // moving the focus.
    driver().control("Saisie")->setFocus();
    driver().press(page);
    QStringList visited;
    // Exactly one Tab press per expected name, so extra stops show up as a mismatch rather than
    // being skipped.
    for (qsizetype i = 0; i < order.size(); ++i) {
        driver().press(Qt::Key_Tab);
        // A radio item stands for its group, the tab bar for the tab control.
        const QWidget *focus = driver().focus();
        // If no ancestor carries a usable name, the entry becomes an empty string.
        while (focus && (focus->objectName().isEmpty() || focus->objectName().startsWith(QLatin1String("qt_"))))
            focus = focus->parentWidget();
        visited << (focus ? focus->objectName() : QString());
    }
    QCOMPARE(visited, order);
}

void FmereLayoutTest::screenReaderNames()
{
    const auto name = [this](const char *control) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(driver().control(control));
        return face ? face->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    QCOMPARE(name("Saisie"), QStringLiteral("Somme :"));
    QCOMPARE(name("Edit1"), QStringLiteral("Source (HT) :"));
    driver().control("Saisie")->setFocus();
    // Typing the sum recomputes the panels; both expected names are nine characters, padded with
    // leading spaces.
    driver().type(QStringLiteral("100000"));
    // A result panel is read by its figure.
    QCOMPARE(name("Res1"), QStringLiteral("   888.00"));
    QCOMPARE(name("Panel13"), QStringLiteral("  1070.93"));
    driver().press(Qt::Key_Escape);
}

void FmereLayoutTest::resultCaptionsClearTheirTotals_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("total");
    QTest::addColumn<Qt::Key>("page");
    QTest::newRow("Droit proportionnel") << "StaticText2" << "Res1" << Qt::Key_F5;
    QTest::newRow("Emoluments") << "StaticText3" << "Res2" << Qt::Key_F6;
}

// The caption as drawn, without the total over it: "Résultat :" whole, its
// colon at least 2 pixels left of the total's frame, nothing under the frame,
// "Fr HT" right of it.
void FmereLayoutTest::resultCaptionsClearTheirTotals()
{
    QFETCH(QString, caption);
    QFETCH(QString, total);
    QFETCH(Qt::Key, page);
    // Saisie is focused and then the page key makes the caption's page current.
    driver().control("Saisie")->setFocus();
    driver().press(page);
    auto *captionLabel = driver().control<QLabel>(qPrintable(caption));
    const QWidget *totalPanel = driver().control(qPrintable(total));
    // Both widgets share a page, so the difference of their x positions places the frame in label
    // coordinates: StaticText2 at 80 and Res1 at 184 give frameLeft 104 and frameRight 104 + 177 -
    // 1 = 280.
    const int frameLeft = totalPanel->x() - captionLabel->x();
    const int frameRight = frameLeft + totalPanel->width() - 1;

    // Only bluish pixels, whose blue exceeds red by more than 96, count as caption ink; the
    // columns are used below as x positions within the label.
    const QList<int> inked = ink::columns(*captionLabel, [](QRgb pixel) { return qBlue(pixel) - qRed(pixel) > 96; });
    QVERIFY(!inked.isEmpty());
    // The loop below reads the columns in ascending order, so the first one is the leftmost ink.
    QVERIFY2(inked.first() > 0, "the caption starts inside its label");
    int colonEnd = -1;
    int suffixStart = -1;
    for (const int x : inked) {
        // Ink may not fall from two pixels left of the frame through its right edge: in the
        // example, columns up to 101 and from 281 on are allowed.
        QVERIFY2(x < frameLeft - 2 || x > frameRight, qPrintable(QStringLiteral("ink at %1, frame from %2 to %3")
                                                                     .arg(x).arg(frameLeft).arg(frameRight)));
        // colonEnd ends at the last column left of the frame, and suffixStart at the first column
        // right of it.
        if (x < frameLeft)
            colonEnd = x;
        else if (suffixStart < 0)
            suffixStart = x;
    }
    QVERIFY2(colonEnd >= 0 && suffixStart >= 0, "ink on both sides of the total");
    // The text itself must be left whole, so the gap comes from the spaces and not from a
    // shortened caption.
    QCOMPARE(captionLabel->text(), QStringLiteral("Résultat :") + QString(49, u' ') + QStringLiteral("Fr HT"));
}

void FmereLayoutTest::loweredBevelsShowBothEdges_data()
{
    QTest::addColumn<Qt::Key>("page");
    // Each row names a panel and the key that shows its page.
    for (const char *panel : {"Panel1", "Panel5", "Panel6", "Panel10", "Res1"})
        QTest::newRow(panel) << Qt::Key_F5;
    QTest::newRow("Res2") << Qt::Key_F6;
    for (const char *panel : {"Panel12", "Panel13"})
        QTest::newRow(panel) << Qt::Key_F7;
}

// A lowered bevel: its dark top and left edges and its light bottom and right
// ones each stand out from the page around it, as the tab control draws it, by
// at least 12 grey levels (the light edge of today's styles is white, and so
// was the page).
void FmereLayoutTest::loweredBevelsShowBothEdges()
{
    QFETCH(Qt::Key, page);
    driver().control("Saisie")->setFocus();
    driver().press(page);
    const QWidget *panel = driver().control(QTest::currentDataTag());
    QVERIFY(panel);

    // An empty string means no edge was reported too faint; otherwise QCOMPARE prints the
    // description returned.
    QCOMPARE(ink::faintEdges(*driver().control("PageControl"), *panel), QString());
}

// The letters that Alt or an open menu reach an item by: one per item,
// marked once, and no two items of the menu bar or of one menu on the same
// letter (pressing it would only move between them).
void FmereLayoutTest::menuLettersAreDistinct()
{
    // The first list holds the menu bar's own entries, the menu titles. findChildren is recursive,
    // so submenus are checked too.
    QList<QList<QAction *>> menus{driver().window().menuBar()->actions()};
    for (const QMenu *menu : driver().window().menuBar()->findChildren<QMenu *>())
        menus << menu->actions();
    QStringList faults;
    for (const QList<QAction *> &items : menus) {
        // taken is reset for each menu, so the same letter may be reused in different menus.
        QHash<QKeySequence, QString> taken;
        for (const QAction *item : items) {
            if (item->isSeparator())
                continue;
            const QString text = item->text();
            // Each "&&" is a literal ampersand and adds two to the count, so two are subtracted
            // per pair: "A && B &x" gives 3 - 2 = 1 mark.
            const qsizetype marks = text.count(u'&') - 2 * text.count(QStringLiteral("&&"));
            // The sequence is empty when the text marks no letter, for example a trailing &.
            const QKeySequence letter = QKeySequence::mnemonic(text);
            if (marks != 1 || letter.isEmpty())
                faults << QStringLiteral("\"%1\" has %2 letters marked").arg(text).arg(marks);
            else if (taken.contains(letter))
                faults << QStringLiteral("\"%1\" and \"%2\" share a letter").arg(taken[letter], text);
            // insert replaces any earlier holder, so a third item on the same letter is reported
            // against the second.
            taken.insert(letter, text);
        }
    }
    // Every fault is collected first, so one run lists all of them, joined by semicolons.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// QTEST_MAIN creates the QApplication and runs the private slots in declaration order, each _data
// slot feeding the slot of the same name.
QTEST_MAIN(FmereLayoutTest)
#include "FmereLayoutTest.moc"
