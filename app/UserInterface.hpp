#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vek {

class MarkingDialogModel;
class EairDialog;
class EstimadorDeTempo;
class OpMaquinaDlg;
class MachineOptions;
class WinMarkDialog;
class HpglDialog;
class BioextruderDialog;
class FabAtHomeDialog;
class FdmDialog;
class RotationDialog;
class ShrinkageDialog;

enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// One entry of a file dialog's type list: "SML Files(*.sml)" with the patterns {"*.sml"}.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
    bool operator==(const FileFilter&) const = default;
};

// A file choice: the type list and the default extension without its dot ("sml"; empty
// for none).
struct FileChoice {
    std::vector<FileFilter> filters;
    std::string defaultExtension;
};

// The port through which the process controller talks to the person: the desktop
// program implements it with its message boxes and file dialogs, vek-cli with stderr and
// its options, the tests with a fake that records and answers as told.
class UserInterface {
  public:
    virtual ~UserInterface() = default;

    virtual MessageAnswer showMessage(const std::string& text, const std::string& caption,
                                      MessageButtons buttons, MessageIcon icon) = 0;
    // The path of an existing file to open, or nothing when the person cancels.
    virtual std::optional<std::string> chooseOpenFile(const FileChoice& choice) = 0;
    // The path to write to, or nothing when the person cancels. The controller appends
    // the default extension when the name has none.
    virtual std::optional<std::string> chooseSaveFile(const FileChoice& choice) = 0;
    virtual void setWaitCursor(bool on) = 0;
    // Progress of a long command: `done` of `total` steps of `what`.
    virtual void progress(int done, int total, const std::string& what) = 0;
    virtual void setTitle(const std::string& title) = 0;
    // The viewed layer or the display options changed.
    virtual void redraw() = 0;
    // The view fits itself to the solid.
    virtual void refit() = 0;
    // Runs the laser-marking dialog on the model of the open process; false when the
    // marking software cannot be reached.
    virtual bool runMarkingDialog(MarkingDialogModel& model) = 0;
    // Runs the EAIR dialog on the model; true for "OK". A front-end without it cancels.
    virtual bool runEairDialog(EairDialog& /*dialog*/) { return false; }
    // "Estimador de Tempo", modal until closed; each "Estimar" calls estimate() under the wait
    // cursor. A front-end without it closes the dialog at once.
    virtual void runEstimatorDialog(EstimadorDeTempo&) {}
    // "Opções de Maquina - FDM": true when closed with OK, after the dialog's accept has
    // taken the fields into the record. A front-end without it cancels.
    virtual bool runMachineOptionsDialog(OpMaquinaDlg&, MachineOptions&) { return false; }
    // The parameter dialogs of "Alterar Parâmetros": true when closed with OK, after the
    // dialog's validate() accepted every field. A front-end without them cancels.
    virtual bool runWinMarkDialog(WinMarkDialog&) { return false; }
    virtual bool runHpglDialog(HpglDialog&) { return false; }
    virtual bool runBioextruderDialog(BioextruderDialog&) { return false; }
    virtual bool runFabAtHomeDialog(FabAtHomeDialog&) { return false; }
    // The FDM dialog applies its values itself through apply() while it is open; it is
    // modal until closed. A front-end without it closes it at once.
    virtual void runFdmDialog(FdmDialog&) {}
    // "Rotacionar": true when closed by one of its three action buttons, the dialog's step
    // then telling which. A front-end without it cancels.
    virtual bool runRotationDialog(RotationDialog&) { return false; }
    // "Coeficiente de Contração": true when closed with OK, after the dialog accepted its
    // fields. A front-end without it cancels.
    virtual bool runShrinkageDialog(ShrinkageDialog&) { return false; }
};

// Shows the wait cursor for as long as it lives.
class WaitCursor {
  public:
    explicit WaitCursor(UserInterface& ui) : ui_(ui) { ui_.setWaitCursor(true); }
    ~WaitCursor() { ui_.setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    UserInterface& ui_;
};

} // namespace vek
