/*
 * Builds one edit field for each row of a table that pairs a label with a string member of the
 * model. Typing goes to the model at once as plain text, and checking waits until OK, when the
 * model is asked to accept against the machine options. A refusal keeps the dialog open and leads
 * back to the field named in the message.
 */
#include "gui/OpMaquinaDlg.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vek::gui {

OpMaquinaDlg::OpMaquinaDlg(vek::OpMaquinaDlg& model, MachineOptions& machine, QWidget* parent)
    : QDialog(parent), model_(model), machine_(machine) {
    setWindowTitle(QString::fromUtf8("Opções de Maquina - FDM"));
    setModal(true);
    using M = vek::OpMaquinaDlg;
    // The order of the rows sets both the order on the form and the object names, which run from
    // c1047 to c1053. The null pointers are filled in by the loop below.
    fields_ = {
        {"Tempo de Purga", &M::purgeTime, nullptr},
        {"Tempo de Limpeza", &M::cleaningTime, nullptr},
        {"Tempo de Troca Mat.", &M::materialChangeTime, nullptr},
        {"Tempo da Mesa", &M::tableTime, nullptr},
        {"Tempo de Tarefa Final", &M::finalTaskTime, nullptr},
        {"Velocidade Ocioso", &M::idleSpeed, nullptr},
        {"Nome da Máquina", &M::machineName, nullptr},
    };
    auto* constants = new QGroupBox(QStringLiteral("Constantes"), this);
    auto* form = new QFormLayout(constants);
    auto* named = new QGroupBox(QString::fromUtf8("Nome da Máquina"), this);
    auto* nameBox = new QVBoxLayout(named);
    int id = 1047;
    for (Field& f : fields_) {
        f.edit = new QLineEdit(QString::fromStdString(model_.*f.text), this);
        f.edit->setObjectName(QStringLiteral("c%1").arg(id++));
        connect(f.edit, &QLineEdit::textChanged, this,
                [this, text = f.text](const QString& t) { model_.*text = t.toStdString(); });
        if (f.text == &M::machineName)
            nameBox->addWidget(f.edit);
        else
            form->addRow(QString::fromUtf8(f.label), f.edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    // accept is virtual, so OK arrives at this class's own version and can be refused there.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addWidget(constants);
    box->addWidget(named);
    box->addWidget(buttons);
}

void OpMaquinaDlg::accept() {
    const std::optional<std::string> problem = model_.accept(machine_);
    if (!problem) {
        QDialog::accept();
        return;
    }
    // Returning without QDialog::accept keeps the dialog open with the typed texts intact.
    refusalBox(this, Message{*problem, "VEK"});
    // The problem starts with the label of the field it is about.
    for (const Field& f : fields_) {
        // The colon makes the whole label match: "Tempo de Purga: ..." selects the first field. If
        // no label matches, the focus stays where it was.
        if (problem->rfind(std::string(f.label) + ":", 0) == 0) {
            f.edit->setFocus();
            f.edit->selectAll();
        }
    }
}

} // namespace vek::gui
