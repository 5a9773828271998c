#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;

// A small dialog of one-line text fields, each with its caption, above "OK"
// and "Annuler": the shape of the office's heading and of the client's
// name before printing. Enter presses "OK"; Escape and the close button
// cancel, as "Annuler" does. The fields hold texts of any length.
class TextFieldsDialog : public QDialog {
    Q_OBJECT

public:
    struct Field {
        QString name;    // the edit's objectName
        QString caption; // beside it; empty for a line that goes on the one above
    };

    TextFieldsDialog(const QString &name, const QString &title, const QString &note, const QList<Field> &fields,
                     QWidget *parent = nullptr);

    QStringList texts() const;
    void setTexts(const QStringList &texts);

    // Run when "OK" is pressed, through the program's error guard: the dialog
    // closes as accepted once it returns, and stays open, the error reported,
    // when it throws.
    void setOnAccept(std::function<void()> onAccept) { onAccept_ = std::move(onAccept); }

private:
    void createControls(const QString &note, const QList<Field> &fields);
    void OKClick();

    QList<QLineEdit *> edits_;
    std::function<void()> onAccept_;
};
