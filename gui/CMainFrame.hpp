#pragma once

#include "app/Command.hpp"
#include "app/ProcessController.hpp"
#include "app/UserInterface.hpp"
#include "gui/Dialogs.hpp"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QProgressDialog;
class QToolBar;

namespace vek::gui {

class CVEKView;

// The main window: menu bar, toolbar, keys, status bar and the layer view, all driving one
// ProcessController. It is the controller's UserInterface: message boxes, file dialogs,
// the wait cursor, the title and the progress of long commands.
//
// Long commands (open, slice, support, fill, complete, layer navigation, export) run on a
// worker thread so the window stays painted; a progress dialog appears when one lasts more
// than a moment. Only one thread touches the controller at a time: the window's thread
// waits in an event loop that leaves out user input, the view shows its last picture, and
// every call of the worker to the window is run on the window's thread while the worker
// waits for it. The results are those of running the command directly.
class CMainFrame : public QMainWindow, public UserInterface {
    Q_OBJECT

  public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    ProcessController& controller() { return *controller_; }
    CVEKView& view() { return *view_; }
    QToolBar& toolbar() { return *toolbar_; }
    // The action of a command (menu item, toolbar button or key).
    QAction* action(Command command) const { return actions_.value(static_cast<int>(command)); }
    void setDialogs(std::unique_ptr<Dialogs> dialogs) { dialogs_ = std::move(dialogs); }

    // Runs a command as the menu would, if it is enabled now.
    void run(Command command);
    // Opens a model as "Abrir..." does after the file is chosen (the start-up argument).
    void openModel(const QString& path);
    // Enable and check states of every command from the controller's rules and the view's
    // modes, and the status pane.
    void refreshCommands();

    QString messagePaneText() const;
    QString layerPaneText() const;

    // UserInterface
    MessageAnswer showMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon) override;
    std::optional<std::string> chooseOpenFile(const FileChoice& choice) override;
    std::optional<std::string> chooseSaveFile(const FileChoice& choice) override;
    void setWaitCursor(bool on) override;
    void progress(int done, int total, const std::string& what) override;
    void setTitle(const std::string& title) override;
    void redraw() override;
    void refit() override;
    bool runMarkingDialog(MarkingDialogModel& model) override;
    // The dialogs of "Alterar Parâmetros", "AE&FI", "Opções de Máquina" and "Estimar Tempo"
    // (CMainFrameDialogs.cpp). Their commands run on the window's thread.
    bool runWinMarkDialog(WinMarkDialog& model) override;
    bool runHpglDialog(HpglDialog& model) override;
    bool runBioextruderDialog(BioextruderDialog& model) override;
    bool runFabAtHomeDialog(FabAtHomeDialog& model) override;
    void runFdmDialog(FdmDialog& model) override;
    bool runEairDialog(EairDialog& model) override;
    void runEstimatorDialog(vek::EstimadorDeTempo& model) override;
    bool runMachineOptionsDialog(vek::OpMaquinaDlg& model, MachineOptions& machine) override;
    bool runRotationDialog(RotationDialog& model) override;
    bool runShrinkageDialog(ShrinkageDialog& model) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void bindCommands();
    QAction* makeAction(Command command, const QString& text);
    // The command's work on the worker thread, the window waiting for it.
    void runLong(const std::function<void()>& work);
    // Runs `work` on the window's thread, the calling worker waiting for it.
    template <typename F> auto onWindowThread(F work);
    // Runs a question to the person (message box, file dialog) on the window's thread with
    // the arrow cursor and the progress dialog out of its way.
    template <typename F> auto askPerson(F ask);
    void showProgress();
    void toggleStatusFlag(bool ProcessStatus::*flag, bool redrawNow);

    std::unique_ptr<ProcessController> controller_;
    std::unique_ptr<Dialogs> dialogs_;
    CVEKView* view_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* messagePane_ = nullptr;
    QLabel* layerPane_ = nullptr;
    QLabel* lockPanes_[3] = {};
    bool locks_[3] = {};
    QHash<int, QAction*> actions_;
    QHash<int, std::function<void()>> handlers_;
    bool running_ = false;
    QProgressDialog* progressDialog_ = nullptr;
    // A question to the person is open: the progress dialog stays hidden meanwhile.
    bool asking_ = false;
    int progressDone_ = 0;
    int progressTotal_ = 0;
    QString progressWhat_;
};

} // namespace vek::gui
