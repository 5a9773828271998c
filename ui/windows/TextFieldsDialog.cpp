/*
 * Builds a fixed-size dialog that shows a wrapped note, one line edit per field in a form, and
 * "OK" and "Annuler" buttons. The constructor names and titles the window, then builds the
 * controls, then asks for centring when shown. The edits are kept in the order of the fields, so
 * texts() and setTexts() match by position. "OK" runs the accept callback under the guard and
 * accepts only if the callback completed.
 */
#include "TextFieldsDialog.h"

#include "FixedWindow.h"
#include "HandlerGuard.h"
#include "WindowPlacement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int fieldWidth = 320; // pixels: room for an address line

} // namespace

TextFieldsDialog::TextFieldsDialog(const QString &name, const QString &title, const QString &note,
                                   const QList<Field> &fields, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    tarvel::setUpFixedWindow(*this, tarvel::TitleButtons::Close);
    createControls(note, fields);
    tarvel::centreWhenShown(*this);
}

void TextFieldsDialog::createControls(const QString &note, const QList<Field> &fields)
{
    auto *column = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take its layout's size hint, so it fits the wrapped note and
    // the fields and cannot be resized by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto *noteLabel = new QLabel(note, this);
    noteLabel->setObjectName(QStringLiteral("Note"));
    noteLabel->setWordWrap(true);
    column->addWidget(noteLabel);

    auto *form = new QFormLayout;
    for (const Field &field : fields) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(field.name);
        edit->setMinimumWidth(fieldWidth);
        // An empty caption gives a row with an empty label, so the edit sits under the one above
        // with nothing beside it.
        if (field.caption.isEmpty()) {
            form->addRow(QString(), edit);
        } else {
            auto *caption = new QLabel(field.caption, this);
            // The buddy lets a shortcut in the caption move focus to its edit.
            caption->setBuddy(edit);
            form->addRow(caption, edit);
        }
        edits_ << edit;
    }
    column->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtOK"));
    // Being the default button is what makes Enter press "OK".
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("BtAnnuler"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TextFieldsDialog::texts() const
{
    QStringList texts;
    for (const QLineEdit *edit : edits_)
        texts << edit->text();
    return texts;
}

void TextFieldsDialog::setTexts(const QStringList &texts)
{
    // Only the shorter of the two lists is applied: extra texts are dropped, and edits past the
    // end of the list keep their text.
    for (qsizetype i = 0; i < edits_.size() && i < texts.size(); ++i)
        edits_[i]->setText(texts[i]);
}

void TextFieldsDialog::OKClick()
{
    // With no callback, done starts true and the dialog accepts at once; otherwise done is set
    // only after the callback returns, so a throw leaves it false.
    bool done = !onAccept_;
    if (onAccept_)
        tarvel::runGuarded(this, [&] {
            onAccept_();
            done = true;
        });
    if (done)
        accept();
}
