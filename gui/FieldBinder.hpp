#pragma once

#include "app/DialogFields.hpp"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QCheckBox;
class QDialog;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace vek::gui {

// Shows a refused field's message; the dialog then puts the focus on the field. Tests put
// a recorder in place of the message box.
using RefusalBox = std::function<void(QWidget* parent, const Message& message)>;
RefusalBox standardRefusalBox();

// Binds the edit fields and check boxes of a dialog model to Qt widgets by control id: the
// widgets start from the model, every edit and click goes straight to the model, and the
// enabled state of each widget follows the model's rule. Each widget is named "c<id>".
class FieldBinder : public QObject {
    Q_OBJECT

  public:
    FieldBinder(DialogFields& values, std::function<bool(int)> enabled, QWidget* owner);

    QLineEdit* edit(int id);
    QCheckBox* check(int id, const QString& text);
    // Texts, checks and enabled states again from the model (after it changed them).
    void reload();
    void refreshEnabled();
    // Shows the problem and selects the field it names.
    void refuse(const FieldProblem& problem, const RefusalBox& box);

  signals:
    // A check box was clicked.
    void toggled();

  private:
    DialogFields& values_;
    std::function<bool(int)> enabled_;
    QWidget* owner_;
    QHash<int, QLineEdit*> edits_;
    QHash<int, QCheckBox*> checks_;
};

// Controls kept for their place in the dialog; they do nothing and stay greyed.
QLineEdit* greyedEdit(QWidget* parent, const QString& text = QString());
QGroupBox* greyedGroup(QGroupBox* group);

} // namespace vek::gui
