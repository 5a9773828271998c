#pragma once

#include "MainWindowLayout.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

class QEvent;
class QWidget;

namespace tarvel {

// The one place that tells a screen reader the result of the main window.
//
// A reader speaks the changes of the object that has the focus, and only
// those: the figures change on panels that never have it, so their news is
// carried by the accessible description of the control the user is at: the
// field being typed in (Saisie, Edit1) or the radio item being chosen (of
// GroupeTVA or GroupeSource). While one of them has the focus, its
// description holds the result of the page shown, in words
// (ScreenReaderTexts), and a description that changes is spoken, once
// (announceDescription). It is set once the figures have stopped changing
// for pauseBeforeAnnouncing (one result is spoken, the current one, not one
// per keystroke), and at once when the page shown changes or the focus comes
// into the control. A change of the figures ended by an error makes it say
// that there is no result, at once when the error's box closes.
//
// It also gives the result panels their descriptions.
class ResultAnnouncer : public QObject {
public:
    static constexpr std::chrono::milliseconds pauseBeforeAnnouncing{500};

    // Held by a handler for as long as it writes figures; destroyed while an
    // exception leaves the handler, it marks the figures as no result.
    class [[nodiscard]] Change {
    public:
        Change(const Change &) = delete;
        Change &operator=(const Change &) = delete;
        ~Change();

    private:
        friend class ResultAnnouncer;
        explicit Change(ResultAnnouncer &announcer);

        ResultAnnouncer &announcer_;
        int exceptionsAtStart_;
    };

    explicit ResultAnnouncer(const MainWindowControls &controls);

    // The amount changed: both schedules and the VAT are computed again.
    Change recalculation();
    // Only the VAT is computed again.
    Change vatChange();
    // The fee notice was shown in the recalculation under way.
    void noticeShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changeStarted();
    void changeEnded(bool failed);
    void announceIn(QWidget *control);
    void takeFigures();
    void showIn(QWidget *control);
    bool carriesTheResult(const QWidget *control) const;

    MainWindowControls controls_;
    QTimer pause_;
    QString announced_;
    QPointer<QWidget> userIsAt_; // the last control that carries the result to have had the focus
    int openChanges_ = 0;
    bool failed_ = false;
    bool noticeShown_ = false;
};

} // namespace tarvel
