// A soak of the main window: thousands of random edits of Saisie and Edit1
// (typed keys, pastes of texts up to 100 000 characters, select-all and
// delete, Escape), with random clicks on the radio groups and the pages, the
// fee notice and the error reports answered as they come. After every change
// of Saisie the window shows what tarvel-calc gives for that amount with the
// same radio choices: all the displays where the amount writes them all (not
// negative, no error), the totals and the VAT where it is negative, the same
// error and the same notice always. The process's memory is read at the start
// and at the end.
//
// TARVEL_SOAK_SEED=<seed> replays a run (CI uses a fixed one); TARVEL_SOAK_EDITS=<n> sets the number
// of edits (10000; 2000 under AddressSanitizer, where each one costs more).

#include "CalcTwin.h"
#include "Display.h"
#include "Extended.h"
#include "FloatError.h"
#include "FmereDriver.h"
#include "FontSubstitutes.h"
#include "ParseAmount.h"
#include "RadioGroup.h"
#include "RateSet.h"
#include "TemporaryStore.h"
#include "TextConversion.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#define TARVEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVEL_ASAN 1
#endif
#endif

namespace {

#ifdef TARVEL_ASAN
constexpr int defaultEdits = 2000;
constexpr bool checkMemoryGrowth = false; // the sanitizer's quarantine keeps freed memory
#else
constexpr int defaultEdits = 10000;
constexpr bool checkMemoryGrowth = true;
#endif

constexpr qint64 grossGrowthKb = 50 * 1024;

// Answers every modal box as soon as it opens, over a run of any length:
// closes it with OK, counts notices (no icon) and error reports (critical
// icon), and keeps the text of the last error. Any other modal window is
// closed too, and counted as unexpected. Boxes are marked with a property,
// not remembered by address (successive boxes may share one).
class BoxAnswerer : public QObject {
public:
    int notices = 0;
    int errors = 0;
    int unexpected = 0;
    QString lastErrorText;

    BoxAnswerer()
    {
        connect(&poll_, &QTimer::timeout, this, [this] { answerOpenBox(); });
        poll_.setTimerType(Qt::PreciseTimer);
        poll_.start(1);
    }

private:
    void answerOpenBox()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("answered").toBool())
            return;
        modal->setProperty("answered", true);
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box && box->icon() == QMessageBox::NoIcon) {
            ++notices;
        } else if (box && box->icon() == QMessageBox::Critical) {
            ++errors;
            lastErrorText = box->text();
        } else {
            ++unexpected;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QMessageBox::Ok);
        else
            modal->close();
    }

    QTimer poll_;
};

// The offscreen platform says so each time a message box is laid out: not
// the window's doing, and thousands of lines in a soak.
QtMessageHandler qtMessages = nullptr;

void withoutPlatformChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    qtMessages(type, context, message);
}

// A figure of /proc/self/status, in kB.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

int envOr(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// A new seed for each run by hand, so that runs explore; a fixed one in CI,
// so that a submission's result does not depend on the draw.
std::uint64_t soakSeed()
{
    const QByteArray given = qgetenv("TARVEL_SOAK_SEED");
    if (!given.isEmpty())
        return given.toULongLong();
    if (qgetenv("CI") == "true")
        return 4185013217;
    return std::random_device{}();
}

// What tarvel-calc prints for one amount, as a JSON object.
QJsonObject twinOf(const QString &amount, int sourceIndex, int vatChoiceIndex)
{
    const std::string line =
        tarvel::recalculationLine(tarvel::toUtf8(amount), tarvel::RateSet(), sourceIndex, vatChoiceIndex);
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

bool isNegative(const QString &amount)
{
    return tarvel::parseAmount(tarvel::toUtf8(amount)).toExtended() < tarvel::Extended();
}

// The random user.
class Edits {
public:
    explicit Edits(std::uint64_t seed) : random_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return below(100) < percent; }

    // One typed character: mostly what an amount is made of, sometimes not.
    QChar typedCharacter()
    {
        static const QString keys = QStringLiteral("0123456789012345678901234567890123456789+-..,,eE  axZ\u00e9");
        return keys.at(below(static_cast<int>(keys.size())));
    }

    // A text to paste: short figures mostly; now and then hundreds or
    // thousands of characters; rarely up to 100 000. Long ones are digits
    // (too large a number), a figure with noise after it, or noise.
    QString pastedText()
    {
        const int kind = below(1000);
        const int length = kind < 5 ? 1 + below(100000) : kind < 50 ? 100 + below(5000) : 1 + below(20);
        static const QString figures = QStringLiteral("0123456789.-+eE, ");
        static const QString noise = QStringLiteral("0123456789.-+eE, \tabcxyzXYZ;:/\u00e9\u00b0\u20ac\n");
        QString text;
        text.reserve(length + 8);
        switch (below(3)) {
        case 0:
            while (text.size() < length)
                text += QChar(u'0' + below(10));
            break;
        case 1:
            text = QString::number(below(5000000)) + u'.' + QString::number(below(100));
            [[fallthrough]];
        default: {
            const QString &from = text.isEmpty() && chance(50) ? figures : noise;
            while (text.size() < length)
                text += from.at(below(static_cast<int>(from.size())));
        }
        }
        return text;
    }

private:
    std::mt19937_64 random_;
};

} // namespace

class FmereSoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tarvel::installFontSubstitutes();
        qtMessages = qInstallMessageHandler(withoutPlatformChatter);
    }
    void cleanupTestCase() { qInstallMessageHandler(qtMessages); }
    void randomEditsShowWhatTheTwinShows();

private:
    void editOnce(QLineEdit *target);
    void clickRadioOrPage();
    void showPage(int page);
    QWidget *keyboardTarget();
    QString mismatch(const QString &amount, const QJsonObject &twin, bool allDisplays) const;

    TemporaryStore store_;
    std::optional<FmereDriver> driver_;
    std::optional<Edits> edits_;
    int pastes_ = 0;
    int longPastes_ = 0;
    int clears_ = 0;
    int radioClicks_ = 0;
    int pageSwitches_ = 0;
    qsizetype longestAmount_ = 0;
};

void FmereSoakTest::randomEditsShowWhatTheTwinShows()
{
    const std::uint64_t seed = soakSeed();
    const int editCount = envOr("TARVEL_SOAK_EDITS", defaultEdits);
    qInfo("soak: TARVEL_SOAK_SEED=%llu, %d edits", static_cast<unsigned long long>(seed), editCount);

    BoxAnswerer boxes;
    driver_.emplace(store_);
    edits_.emplace(seed);
    QVERIFY(driver_->show());
    const qint64 hwmStart = statusKb("VmHWM");
    const qint64 rssStart = statusKb("VmRSS");

    QLineEdit *saisie = driver_->edit("Saisie");
    QLineEdit *edit1 = driver_->edit("Edit1");
    auto *groupeSource = driver_->control<tarvel::RadioGroup>("GroupeSource");
    auto *groupeTva = driver_->control<tarvel::RadioGroup>("GroupeTVA");
    QVERIFY(saisie && edit1 && groupeSource && groupeTva);

    int saisieChanges = 0;
    int fullComparisons = 0;
    int totalComparisons = 0;
    QElapsedTimer clock;
    clock.start();
    for (int edit = 0; edit < editCount; ++edit) {
        if (edits_->chance(8))
            clickRadioOrPage();
        QLineEdit *target = edits_->chance(75) ? saisie : edit1;
        const QString before = saisie->text();
        const int noticesBefore = boxes.notices;
        const int errorsBefore = boxes.errors;
        editOnce(target);
        QCoreApplication::processEvents(); // paints, as between two keys of a user
        if (boxes.notices != noticesBefore || boxes.errors != errorsBefore)
            QVERIFY(driver_->activate()); // as a window manager does when a box closes
        QCOMPARE(boxes.unexpected, 0);
        if (QTest::currentTestFailed())
            return;

        const QString amount = saisie->text();
        if (amount == before)
            continue; // Saisie unchanged: nothing recalculated
        ++saisieChanges;
        longestAmount_ = std::max(longestAmount_, amount.size());
        const QJsonObject twin = twinOf(amount, groupeSource->itemIndex(), groupeTva->itemIndex());
        const QString where = QStringLiteral("edit %1 (seed %2), amount of %3 characters \"%4\"")
                                  .arg(edit)
                                  .arg(seed)
                                  .arg(amount.size())
                                  .arg(amount.left(60));
        const bool error = twin.contains(QLatin1String("error"));
        QVERIFY2(boxes.errors - errorsBefore == (error ? 1 : 0), qPrintable(where));
        if (error)
            QVERIFY2(boxes.lastErrorText == twin.value(QLatin1String("error")).toString(), qPrintable(where));
        QVERIFY2(boxes.notices - noticesBefore == (twin.value(QLatin1String("notice")).toBool() ? 1 : 0),
                 qPrintable(where));
        if (error)
            continue; // the displays written before the error show their new texts, the others their old
        const bool allDisplays = !isNegative(amount);
        const QString different = mismatch(amount, twin, allDisplays);
        QVERIFY2(different.isEmpty(), qPrintable(where + QStringLiteral(": ") + different));
        ++totalComparisons;
        if (allDisplays)
            ++fullComparisons;
    }
    const qint64 elapsedMs = clock.elapsed();

    const qint64 hwmEnd = statusKb("VmHWM");
    const qint64 rssEnd = statusKb("VmRSS");
    qInfo("soak: %d edits in %lld ms (%d changes of Saisie; %d compared with tarvel-calc, %d of them "
          "on every display); %d pastes (%d of over 5000 characters), %d clears, %d radio clicks, "
          "%d page switches; longest amount held %lld characters",
          editCount, elapsedMs, saisieChanges, totalComparisons, fullComparisons, pastes_, longPastes_,
          clears_, radioClicks_, pageSwitches_, static_cast<long long>(longestAmount_));
    qInfo("soak: boxes answered: %d notices, %d error reports", boxes.notices, boxes.errors);
    qInfo("soak: memory VmHWM %lld kB -> %lld kB, VmRSS %lld kB -> %lld kB", hwmStart, hwmEnd, rssStart,
          rssEnd);
    QVERIFY(fullComparisons > 0);
    if (checkMemoryGrowth)
        QVERIFY2(rssEnd - rssStart < grossGrowthKb, "the window's memory grew by more than 50 MB");
    driver_.reset();
}

// One edit of Saisie or Edit1, each meant to change the text once at most.
void FmereSoakTest::editOnce(QLineEdit *target)
{
    if (target != driver_->edit("Saisie"))
        showPage(2); // Edit1 is on "Calculs de TVA"
    if (QApplication::focusWidget() != target || edits_->chance(10)) {
        // Into the edit, as a user clicks: the caret goes where the click is.
        const QPoint at(1 + edits_->below(std::max(1, target->width() - 2)), target->height() / 2);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    }
    if (QApplication::focusWidget() != target)
        target->setFocus();
    if (edits_->chance(15)) {
        const Qt::Key moves[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
        for (int n = 1 + edits_->below(3); n > 0; --n)
            QTest::keyClick(target, moves[edits_->below(4)]);
    }

    const int kind = edits_->below(100);
    if (kind < 60) {
        const QChar c = edits_->typedCharacter();
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else // beyond the keys that QTest can name from a character
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    } else if (kind < 75) {
        QTest::keyClick(target, Qt::Key_Backspace);
    } else if (kind < 80) {
        QTest::keyClick(target, Qt::Key_Delete);
    } else if (kind < 92) {
        const QString text = edits_->pastedText();
        ++pastes_;
        if (text.size() > 5000)
            ++longPastes_;
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    } else if (kind < 98) {
        ++clears_;
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, edits_->chance(50) ? Qt::Key_Delete : Qt::Key_Backspace);
    } else {
        ++clears_;
        QTest::keyClick(keyboardTarget(), Qt::Key_Escape); // BtEfface empties Saisie
    }
}

// Where a key goes: the focused widget, or the window when a page switch has
// hidden it (neither F5 to F7 nor Escape is a key that an edit would take).
QWidget *FmereSoakTest::keyboardTarget()
{
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    // Offscreen, a box that closes may leave no window active, where a
    // user's key would go to the active window: make it active again.
    QWidget &window = driver_->window();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("soak: the main window could not be made active");
    return &window;
}

void FmereSoakTest::showPage(int page)
{
    auto *pages = driver_->control<QTabWidget>("PageControl");
    if (pages->currentIndex() == page)
        return;
    ++pageSwitches_;
    if (edits_->chance(50)) {
        const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7};
        QTest::keyClick(keyboardTarget(), keys[page]);
    } else {
        QTabBar *tabs = pages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(page).center());
    }
    QCOMPARE(pages->currentIndex(), page);
}

// A page, or an item of one of the radio groups on the VAT page.
void FmereSoakTest::clickRadioOrPage()
{
    const int what = edits_->below(10);
    if (what < 3) {
        showPage(edits_->below(3));
        return;
    }
    showPage(2);
    const bool vat = what < 7;
    const char *group = vat ? "GroupeTVA" : "GroupeSource";
    driver_->clickItem(group, edits_->below(vat ? tarvel::RateSet::vatCount : 2));
    ++radioClicks_;
}

// The first display that differs from the twin's, or nothing.
QString FmereSoakTest::mismatch(const QString &amount, const QJsonObject &twin, bool allDisplays) const
{
    QStringList names;
    for (int i = 0; i < tarvel::slotCount; ++i) {
        const auto slot = static_cast<tarvel::Slot>(i);
        const bool written = allDisplays || slot == tarvel::Slot::Res1 || slot == tarvel::Slot::Res2
            || slot == tarvel::Slot::Panel12 || slot == tarvel::Slot::Panel13;
        if (written)
            names << QString::fromLatin1(tarvel::slotName(slot));
    }
    names << QStringLiteral("Edit1");
    for (const QString &name : names) {
        const QString shown = driver_->text(name.toLatin1().constData());
        const QString expected = twin.value(name).toString();
        if (shown != expected || !twin.contains(name))
            return QStringLiteral("%1 shows \"%2\", tarvel-calc \"%3\" (amount \"%4\")")
                .arg(name, shown, expected, amount.left(60));
    }
    return {};
}

QTEST_MAIN(FmereSoakTest)
#include "FmereSoakTest.moc"
