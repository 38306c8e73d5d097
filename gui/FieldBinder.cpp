/*
 * Keeps widgets and a dialog model in step through two tables from control id to widget. Edits and
 * clicks flow to the model as they happen; changes made in the model itself show only after
 * reload. The enabled rule is a callback that is asked again after each click on a bound check
 * box, but not after typing.
 */
#include "gui/FieldBinder.hpp"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>

namespace vek::gui {

RefusalBox standardRefusalBox() {
    return [](QWidget* parent, const Message& m) {
        QMessageBox::warning(parent, QString::fromStdString(m.caption),
                             QString::fromStdString(m.text));
    };
}

// The owner is both the parent of this object and the parent given to the widgets, so Qt deletes
// them with it. The values are held by reference and must live as long as the widgets can signal.
FieldBinder::FieldBinder(DialogFields& values, std::function<bool(int)> enabled, QWidget* owner)
    : QObject(owner), values_(values), enabled_(std::move(enabled)), owner_(owner) {}

QLineEdit* FieldBinder::edit(int id) {
    auto* e = new QLineEdit(QString::fromStdString(values_.text(id)), owner_);
    e->setObjectName(QStringLiteral("c%1").arg(id));
    // Connected after the starting text is in place, so creating the field writes nothing back to
    // the model.
    connect(e, &QLineEdit::textChanged, this,
            [this, id](const QString& t) { values_.setText(id, t.toStdString()); });
    edits_.insert(id, e);
    e->setEnabled(enabled_(id));
    return e;
}

QCheckBox* FieldBinder::check(int id, const QString& text) {
    auto* c = new QCheckBox(text, owner_);
    c->setObjectName(QStringLiteral("c%1").arg(id));
    c->setChecked(values_.checked(id));
    connect(c, &QCheckBox::toggled, this, [this, id](bool on) {
        // The model is set first because the enabled rule may depend on it; the signal comes last,
        // so listeners find both the model and the enabled states up to date.
        values_.setChecked(id, on);
        refreshEnabled();
        emit toggled();
    });
    checks_.insert(id, c);
    c->setEnabled(enabled_(id));
    return c;
}

void FieldBinder::reload() {
    for (auto it = edits_.begin(); it != edits_.end(); ++it) {
        const QString t = QString::fromStdString(values_.text(it.key()));
        // Setting an equal text would still move the cursor to the end, so unchanged fields are
        // left alone.
        if (it.value()->text() != t) it.value()->setText(t);
    }
    for (auto it = checks_.begin(); it != checks_.end(); ++it) {
        // Without the blocker each changed box would write to the model and emit toggled as if
        // clicked. The enabled states are refreshed once, after the loop.
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(values_.checked(it.key()));
    }
    refreshEnabled();
}

void FieldBinder::refreshEnabled() {
    for (auto it = edits_.begin(); it != edits_.end(); ++it)
        it.value()->setEnabled(enabled_(it.key()));
    for (auto it = checks_.begin(); it != checks_.end(); ++it)
        it.value()->setEnabled(enabled_(it.key()));
}

void FieldBinder::refuse(const FieldProblem& problem, const RefusalBox& box) {
    box(owner_, problem.message);
    // An id without an edit field, such as that of a check box, gives a null pointer here, and
    // then only the message is shown.
    if (QLineEdit* e = edits_.value(problem.id)) {
        e->setFocus();
        e->selectAll();
    }
}

QLineEdit* greyedEdit(QWidget* parent, const QString& text) {
    auto* e = new QLineEdit(text, parent);
    e->setEnabled(false);
    return e;
}

QGroupBox* greyedGroup(QGroupBox* group) {
    group->setEnabled(false);
    return group;
}

} // namespace vek::gui
