#include "ResultAnnouncer.h"

#include "HandlerGuard.h"
#include "RadioGroup.h"
#include "ScreenReaderBus.h"
#include "ScreenReaderTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <exception>

namespace tarvel {

ResultAnnouncer::Change::Change(ResultAnnouncer &announcer)
    : announcer_(announcer), exceptionsAtStart_(std::uncaught_exceptions())
{
    announcer_.changeStarted();
}

ResultAnnouncer::Change::~Change()
{
    announcer_.changeEnded(std::uncaught_exceptions() > exceptionsAtStart_);
}

ResultAnnouncer::ResultAnnouncer(const MainWindowControls &controls) : controls_(controls)
{
    describeResultPanels(controls_);
    announced_ = resultOfPageShown(controls_, false);

    pause_.setSingleShot(true);
    pause_.setInterval(pauseBeforeAnnouncing);
    connect(&pause_, &QTimer::timeout, this, [this] {
        // Else the change's end starts the pause again, or the box's closing announces.
        if (openChanges_ == 0 && !blockedByModalWindow(*controls_.Saisie))
            announceIn(QApplication::focusWidget());
    });
    connect(controls_.PageControl, &QTabWidget::currentChanged, this, [this] {
        if (openChanges_ == 0)
            announceIn(QApplication::focusWidget());
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!carriesTheResult(now))
            return;
        userIsAt_ = now;
        if (openChanges_ == 0)
            takeFigures(); // they are final: no need to wait
        showIn(now);
    });
    // The window is told when the box or dialog over it closes.
    controls_.Saisie->window()->installEventFilter(this);
}

ResultAnnouncer::Change ResultAnnouncer::recalculation()
{
    noticeShown_ = false;
    return Change(*this);
}

ResultAnnouncer::Change ResultAnnouncer::vatChange()
{
    return Change(*this);
}

void ResultAnnouncer::noticeShown()
{
    noticeShown_ = true;
}

// A box or dialog over the window has closed (the error's box, say): what
// the figures now say goes at once to the control the user was at, which
// may get the focus back later or, without a window manager, never. A fee
// notice closing in the middle of a recalculation leaves that to its end.
bool ResultAnnouncer::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::WindowUnblocked && openChanges_ == 0)
        announceIn(userIsAt_);
    return false;
}

void ResultAnnouncer::changeStarted()
{
    ++openChanges_;
    pause_.stop();
}

void ResultAnnouncer::changeEnded(bool failed)
{
    failed_ = failed;
    if (--openChanges_ == 0)
        pause_.start();
}

void ResultAnnouncer::announceIn(QWidget *control)
{
    takeFigures();
    showIn(control);
}

void ResultAnnouncer::takeFigures()
{
    pause_.stop();
    announced_ = failed_ ? noResultOnPageShown(controls_) : resultOfPageShown(controls_, noticeShown_);
}

// Qt reports every setting of a description as a change, even to the same
// text: a reader would speak the same result again.
void ResultAnnouncer::showIn(QWidget *control)
{
    if (!carriesTheResult(control) || announcedDescription(control) == announced_)
        return;
    announceDescription(control, announced_);
}

bool ResultAnnouncer::carriesTheResult(const QWidget *control) const
{
    if (!control)
        return false;
    if (control == controls_.Saisie || control == controls_.Edit1)
        return true;
    auto *item = qobject_cast<const QAbstractButton *>(control);
    return item
           && (controls_.GroupeTVA->buttons().buttons().contains(item)
               || controls_.GroupeSource->buttons().buttons().contains(item));
}

} // namespace tarvel
