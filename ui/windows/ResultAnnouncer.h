#pragma once

#include "MainWindowLayout.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QWidget;

namespace tarvel {

// The one place that tells a screen reader the result of the main window.
//
// A reader speaks the changes of the object that has the focus, and only
// those: the figures change on panels that never have it, so their news is
// carried by the accessible description of the field being typed in. While
// Saisie or Edit1 has the focus, its description holds the result of the page
// shown, in words (ScreenReaderTexts), and a description that changes is
// spoken. It is set once the figures have stopped changing for
// pauseBeforeAnnouncing (one result is spoken, the current one, not one per
// keystroke), and at once when the page shown changes or the focus comes
// into the field. A change of the figures ended by an error leaves it saying
// that there is no result.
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

private:
    void changeStarted();
    void changeEnded(bool failed);
    void announce();
    void takeFigures();
    void showIn(QWidget *field);

    MainWindowControls controls_;
    QTimer pause_;
    QString announced_;
    int openChanges_ = 0;
    bool failed_ = false;
    bool noticeShown_ = false;
};

} // namespace tarvel
