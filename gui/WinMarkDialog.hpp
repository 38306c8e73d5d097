#pragma once

#include "gui/Dialogs.hpp"
#include "output/CSynMhAtx.hpp"
#include "output/WinMark.hpp"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vek::gui {

class MarkingDrawingView;

// Dialog 143, "Janela de Integraçao VEK-WinMark": the WinMark model in a window, with the
// marking control's drawing shown live beside its buttons. Every button first takes the
// edit boxes into the model, then runs its handler. The buttons and edit boxes carry their
// control ids as object names ("10010", "10001", …; "2" is "Cancelar"), the view "10018".
// Its file choices and boxes go through the window's Dialogs.
class WinMarkDialog : public QDialog, private MarkingPrompts {
    Q_OBJECT

  public:
    // `source` null: no solid. The control outlives the dialog.
    WinMarkDialog(MarkingSource* source, CSynMhAtx& control, Dialogs& dialogs,
                  QWidget* parent = nullptr);
    ~WinMarkDialog() override;

    WinMark& model() { return model_; }
    MarkingDrawingView& drawingView() { return *view_; }
    QPushButton* button(int id) const;
    QLineEdit* edit(int id) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::optional<std::string> chooseMarkingFileToOpen() override;
    std::optional<std::string> chooseMarkingFileToSave() override;
    std::optional<std::string> chooseFolder() override;
    void showMessage(const Message& message) override;

    QPushButton* addButton(int id, const QString& text, void (WinMark::*handler)());
    QLineEdit* addEdit(int id, const std::string& text);
    WinMarkFields typedFields() const;

    CSynMhAtx& control_;
    Dialogs& dialogs_;
    WinMark model_;
    MarkingDrawingView* view_ = nullptr;
};

} // namespace vek::gui
