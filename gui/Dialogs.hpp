#pragma once

#include "app/UserInterface.hpp"

#include <optional>
#include <string>

#include <QString>

class QWidget;

namespace vek {
class RotationDialog;
class ShrinkageDialog;
} // namespace vek

namespace vek::gui {

// The modal boxes of the window: message boxes, file choices and the About box. The window
// uses Qt's; tests put answers of their own in their place.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer message(QWidget* parent, const std::string& text,
                                  const std::string& caption, MessageButtons buttons,
                                  MessageIcon icon) = 0;
    virtual std::optional<std::string> openFile(QWidget* parent, const FileChoice& choice) = 0;
    virtual std::optional<std::string> saveFile(QWidget* parent, const FileChoice& choice) = 0;
    virtual void about(QWidget* parent) = 0;
    // An existing folder, or nothing when the person cancels. Boxes without it cancel.
    virtual std::optional<std::string> chooseFolder(QWidget* /*parent*/) { return std::nullopt; }
    // "Rotacionar" and "Coeficiente de Contração" on their models; true when closed by an
    // action or OK.
    virtual bool rotation(QWidget* parent, RotationDialog& model);
    virtual bool shrinkage(QWidget* parent, ShrinkageDialog& model);
};

// QMessageBox and QFileDialog.
class QtDialogs final : public Dialogs {
  public:
    MessageAnswer message(QWidget* parent, const std::string& text, const std::string& caption,
                          MessageButtons buttons, MessageIcon icon) override;
    std::optional<std::string> openFile(QWidget* parent, const FileChoice& choice) override;
    std::optional<std::string> saveFile(QWidget* parent, const FileChoice& choice) override;
    void about(QWidget* parent) override;
    std::optional<std::string> chooseFolder(QWidget* parent) override;
};

// The name filter of a file dialog: "STL Files(*.stl)", one type per line.
QString nameFilters(const FileChoice& choice);

} // namespace vek::gui
