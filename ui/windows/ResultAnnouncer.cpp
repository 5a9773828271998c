#include "ResultAnnouncer.h"

#include "ScreenReaderBus.h"
#include "ScreenReaderTexts.h"

#include <QApplication>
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
        if (openChanges_ == 0) // else the change's end starts the pause again
            announce();
    });
    connect(controls_.PageControl, &QTabWidget::currentChanged, this, [this] {
        if (openChanges_ == 0)
            announce();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now != controls_.Saisie && now != controls_.Edit1)
            return;
        if (openChanges_ == 0)
            takeFigures(); // they are final: no need to wait
        showIn(now);
    });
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

void ResultAnnouncer::announce()
{
    takeFigures();
    showIn(QApplication::focusWidget());
}

void ResultAnnouncer::takeFigures()
{
    pause_.stop();
    announced_ = failed_ ? noResultOnPageShown(controls_) : resultOfPageShown(controls_, noticeShown_);
}

// Qt reports every setting of a description as a change, even to the same
// text: a reader would speak the same result again.
void ResultAnnouncer::showIn(QWidget *field)
{
    if ((field != controls_.Saisie && field != controls_.Edit1) || field->accessibleDescription() == announced_)
        return;
    field->setAccessibleDescription(announced_);
    sendDescriptionToScreenReaders(field);
}

} // namespace tarvel
