#pragma once

#include "app/RecordDialog.hpp"
#include "gui/FieldBinder.hpp"

#include <QDialog>

class QFormLayout;
class QGroupBox;
class QDialogButtonBox;

namespace vek::gui {

// The part the SLS WinMark, SLS HPGL and Bioextruder parameter dialogs share: the
// thickness, widths and angle, the "Aplicar em" choice and OK / "Cancel". OK is refused
// while a field is out of its range, with the focus put on that field.
class RecordDialogWindow : public QDialog {
    Q_OBJECT

  public:
    RefusalBox refusalBox = standardRefusalBox();
    void accept() override;

  protected:
    RecordDialogWindow(RecordDialog& model, const QString& caption, QWidget* parent);
    // Rows 1006 to 1009, labelled, into the form.
    void addCommonRows(QFormLayout* form);
    // The SLS rows after the angles: the greyed "Precisão", "Zig-Zag" and "Alternar
    // Sentido" (bound to the controls `zigzagId` and `alternateId`), and the greyed
    // "Rotaciona" and "Otimiza" switches.
    void addSlsRows(QFormLayout* form, int zigzagId, int alternateId);
    QGroupBox* applyToGroup();
    QDialogButtonBox* okCancel();
    FieldBinder& binder() { return *binder_; }

  private:
    RecordDialog& model_;
    FieldBinder* binder_;
};

// Adds the greyed "Gradiente" group of the SLS dialogs.
QGroupBox* gradientGroup(QWidget* parent);

} // namespace vek::gui
