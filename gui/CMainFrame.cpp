/*
 * Runs the main window: it ties each command to an action and a handler and keeps menus, toolbar
 * and status bar in step with the controller. A click goes through run(), which checks the rules
 * and calls the handler; longer work goes on to runLong(), which puts it on a worker thread while
 * a local event loop keeps painting. Questions and redraws from that worker come back through
 * onWindowThread(), which makes it wait, while progress() just posts. running_ shuts out new
 * commands, refreshes and closing while the worker uses the controller.
 */
#include "gui/CMainFrame.hpp"

#include "app/CommandRules.hpp"
#include "app/MarkingDialogModel.hpp"
#include "gui/CVEKView.hpp"
#include "gui/CommandMap.hpp"
#include "gui/WinMarkDialog.hpp"
#include "output/MarkingDevice.hpp"
#include "output/ViewFrame.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <exception>
#include <thread>
#include <type_traits>

namespace vek::gui {

namespace {

// A command that lasts longer than this shows its progress dialog, ms.
constexpr int PROGRESS_DELAY_MS = 400;
// The toolbar's enable states and the layer pane follow the controller at this pace, ms.
constexpr int IDLE_REFRESH_MS = 250;
// While a command runs, the picture follows its redraws at most this often, ms.
constexpr int BUSY_REDRAW_MS = 150;
// Pane 101 is as wide as this many spaces.
constexpr int LAYER_PANE_SPACES = 67;

const QString IDLE_MESSAGE = QStringLiteral("Pronto");

} // namespace

// The worker stands still until work has returned, so work may refer to the caller's locals. The
// window's thread must be running an event loop meanwhile, as it does in runLong, or the call
// would not come back.
template <typename F> auto CMainFrame::onWindowThread(F work) {
    using Result = std::invoke_result_t<F>;
    // A blocking queued call to the thread it is made from would deadlock, so work runs at once
    // there.
    if (QThread::currentThread() == thread()) return work();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            this, [&] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

template <typename F> auto CMainFrame::askPerson(F ask) {
    return onWindowThread([&] {
        const bool progressShown = progressDialog_ != nullptr && progressDialog_->isVisible();
        if (progressShown) progressDialog_->hide();
        // Keeps showProgress from opening the progress dialog over the question when its delay
        // runs out meanwhile.
        asking_ = true;
        // The box takes the arrow even under the wait cursor.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        auto answer = ask();
        QApplication::restoreOverrideCursor();
        asking_ = false;
        if (progressShown && progressDialog_ != nullptr) progressDialog_->show();
        return answer;
    });
}

// The order counts: the view takes the controller, the menus and toolbar look up the actions made
// by bindCommands, and the connections and the first refresh need the panes of the status bar.
CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), controller_(std::make_unique<ProcessController>(*this)),
      dialogs_(std::make_unique<QtDialogs>()) {
    setWindowTitle(QStringLiteral("VEK"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/slice.svg")));
    view_ = new CVEKView(*controller_, this);
    setCentralWidget(view_);
    bindCommands();
    buildMenus();
    buildToolbar();
    buildStatusBar();
    connect(view_, &CVEKView::readout, messagePane_, &QLabel::setText);
    connect(view_, &CVEKView::left, this, [this] { messagePane_->setText(IDLE_MESSAGE); });
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] {
        if (!running_) refreshCommands();
    });
    idle->start(IDLE_REFRESH_MS);
    qApp->installEventFilter(this);
    refreshCommands();
    view_->setFocus();
}

CMainFrame::~CMainFrame() {
    // Taken out before the members go, so no event meets a half-destroyed window.
    qApp->removeEventFilter(this);
}

QAction* CMainFrame::makeAction(Command command, const QString& text) {
    auto* a = new QAction(text, this);
    a->setCheckable(hasCheckMark(command));
    a->setShortcuts(accelerators(command));
    a->setShortcutContext(Qt::WindowShortcut);
    // triggered comes from a click or a key, not from setChecked, so refreshing the check marks
    // does not run commands.
    connect(a, &QAction::triggered, this, [this, command] { run(command); });
    // Every action belongs to the window, so its keys work without menu or button.
    addAction(a);
    actions_.insert(static_cast<int>(command), a);
    return a;
}

namespace {

// The window needs no outcome: a refusal has already been shown in its message box, and
// the rules and the view are refreshed after every command whatever it did.
void seen(const Outcome&) {}

} // namespace

void CMainFrame::bindCommands() {
    using C = Command;
    // The handlers refer to the controller itself, not to this local name, so they stay valid
    // after the method returns for as long as the window owns it.
    ProcessController& c = *controller_;
    auto h = [this](C command, std::function<void()> f) {
        handlers_.insert(static_cast<int>(command), std::move(f));
    };
    h(C::OpenStl, [this, &c] { runLong([&c] { seen(c.openStl()); }); });
    h(C::CloseProcess, [this, &c] {
        c.closeProcess();
        view_->mouseModesOff();
        view_->resetView();
        view_->redraw();
    });
    h(C::Export, [this, &c] { runLong([&c] { seen(c.exportJob()); }); });
    h(C::Rotate, [this, &c] { runLong([&c] { seen(c.rotate()); }); });
    h(C::Shrinkage, [this, &c] { runLong([&c] { seen(c.changeShrinkage()); }); });
    h(C::SaveProcessFile, [this, &c] { runLong([&c] { seen(c.saveProcessFile()); }); });
    h(C::OpenProcessFile, [this, &c] {
        // runLong returns after its worker has ended, so this local can be written there and read
        // next. It stays false when the work throws, and the view is then left as it was.
        bool read = false;
        runLong([&c, &read] { read = c.openProcessFile().isDone(); });
        // A process read from a file starts with the view's modes off and its own frame.
        if (read) {
            view_->mouseModesOff();
            view_->resetView();
            view_->fitToWindow();
        }
    });
    h(C::Exit, [this] { close(); });
    h(C::ZoomIn, [this] {
        view_->zoomBy(ZOOM_IN_FACTOR);
        view_->redraw();
    });
    h(C::ZoomOut, [this] {
        view_->zoomBy(ZOOM_OUT_FACTOR);
        view_->redraw();
    });
    h(C::FitToWindow, [this] { view_->fitToWindow(); });
    h(C::FirstLayer, [this, &c] { runLong([&c] { c.showFirstLayer(); }); });
    h(C::LayerBelow, [this, &c] { runLong([&c] { c.showLayerBelow(); }); });
    h(C::LayerAbove, [this, &c] { runLong([&c] { c.showLayerAbove(); }); });
    h(C::LastLayer, [this, &c] { runLong([&c] { c.showLastLayer(); }); });
    const std::pair<C, ProcessKind> kinds[] = {
        {C::KindFdm, ProcessKind::Fdm},
        {C::KindSlsWinMark, ProcessKind::SlsWinMark},
        {C::KindSlsHpgl, ProcessKind::SlsHpgl},
        {C::KindBioextruder, ProcessKind::Bioextruder},
        {C::KindFabAtHome, ProcessKind::FabAtHome},
        {C::KindKavon, ProcessKind::Kavon},
    };
    for (auto [command, kind] : kinds)
        h(command, [&c, kind] { c.selectKind(kind); });
    h(C::Slice, [this, &c] { runLong([&c] { seen(c.slice()); }); });
    h(C::Support, [this, &c] { runLong([&c] { seen(c.support()); }); });
    h(C::Fill, [this, &c] { runLong([&c] { seen(c.fill()); }); });
    h(C::Complete, [this, &c] { runLong([&c] { seen(c.complete()); }); });
    h(C::AdaptiveSlice, [this, &c] { runLong([&c] { seen(c.adaptiveSlice()); }); });
    // These run on the window's thread without runLong: running_ stays false, and calls back to
    // the window run directly.
    h(C::ChangeParameters, [&c] { seen(c.changeParameters()); });
    h(C::Eair, [&c] { seen(c.eairOptions()); });
    h(C::MachineOptions, [&c] { c.editMachineOptions(); });
    h(C::EstimateTime, [&c] { c.estimateTime(); });
    h(C::SaveStlBinary, [this, &c] { runLong([&c] { c.saveStl(StlEncoding::Binary); }); });
    h(C::SaveStlAscii, [this, &c] { runLong([&c] { c.saveStl(StlEncoding::Ascii); }); });
    h(C::Test1, [this, &c] { runLong([&c] { c.writeVctTest(); }); });
    h(C::ValdaOptimisation, [this, &c] { runLong([&c] { c.writeValdaFile(); }); });
    h(C::About, [this] { dialogs_->about(this); });
    h(C::DrawPoints, [this] { toggleStatusFlag(&ProcessStatus::drawPoints, true); });
    h(C::HideRaster, [this] { toggleStatusFlag(&ProcessStatus::hideRaster, true); });
    h(C::DrawRasterOffset, [this] { toggleStatusFlag(&ProcessStatus::drawRasterOffset, true); });
    // Inches show at the next mouse move; the picture does not change.
    h(C::ShowInches, [this] { toggleStatusFlag(&ProcessStatus::showInches, false); });
    h(C::DrawTrajectory, [this] { toggleStatusFlag(&ProcessStatus::drawTrajectory, true); });
    h(C::ZoomWindowMode, [this] { view_->toggleZoomWindowMode(); });
    h(C::PanMode, [this] { view_->togglePanMode(); });
    h(C::MouseModesOff, [this] { view_->mouseModesOff(); });
    const std::pair<C, std::pair<float, float>> pans[] = {
        {C::PanLeft, {-PAN_STEP, 0}},
        {C::PanRight, {PAN_STEP, 0}},
        {C::PanUp, {0, -PAN_STEP}},
        {C::PanDown, {0, PAN_STEP}},
    };
    for (auto [command, d] : pans)
        h(command, [this, d] {
            view_->panX(d.first);
            view_->panY(d.second);
            view_->redraw();
        });
    for (Command command : allCommands())
        makeAction(command, plainMenuText(command));
}

// Handlers reach this through run, which turns commands away while a worker runs, so the flags do
// not change under it.
void CMainFrame::toggleStatusFlag(bool ProcessStatus::*flag, bool redrawNow) {
    ProcessStatus& s = controller_->status();
    s.*flag = !(s.*flag);
    if (redrawNow) view_->redraw();
}

void CMainFrame::buildMenus() {
    // A std::function because the lambda calls itself for submenus. It captures itself by
    // reference, so it must not be kept beyond this method.
    std::function<void(QMenu*, const std::vector<MenuEntry>&)> fill =
        [&](QMenu* menu, const std::vector<MenuEntry>& entries) {
            for (const MenuEntry& e : entries) {
                if (e.command) {
                    QAction* a = action(*e.command);
                    a->setText(e.text);
                    menu->addAction(a);
                } else if (!e.children.empty()) {
                    fill(menu->addMenu(e.text), e.children);
                } else {
                    menu->addSeparator();
                }
            }
            // Refreshes at opening, submenus included, since the states may otherwise be as old as
            // the idle timer's last tick.
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::refreshCommands);
        };
    // Qualified to reach the table of menus; the plain name is QMainWindow's menu bar.
    for (const MenuSpec& spec : gui::menuBar())
        fill(menuBar()->addMenu(spec.title), spec.entries);
}

void CMainFrame::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("VEK"));
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setMovable(true);
    toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolbar_->setIconSize(QSize(24, 24));
    for (const ToolButton& b : toolbarButtons()) {
        if (!b.command) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* a = action(*b.command);
        a->setIcon(QIcon(QStringLiteral(":/icons/") + b.icon + QStringLiteral(".svg")));
        a->setToolTip(b.tip);
        toolbar_->addAction(a);
    }
}

void CMainFrame::buildStatusBar() {
    messagePane_ = new QLabel(IDLE_MESSAGE, this);
    statusBar()->addWidget(messagePane_, 1);
    layerPane_ = new QLabel(this);
    layerPane_->setMinimumWidth(
        QFontMetrics(layerPane_->font())
            .horizontalAdvance(QString(LAYER_PANE_SPACES, QLatin1Char(' '))));
    statusBar()->addPermanentWidget(layerPane_);
    const char* names[] = {"CAPS", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        lockPanes_[i] = new QLabel(QString::fromLatin1(names[i]), this);
        // Grey stands for off. The index must match the one eventFilter picks: 0 Caps, 1 Num, 2
        // Scroll.
        lockPanes_[i]->setEnabled(false);
        statusBar()->addPermanentWidget(lockPanes_[i]);
    }
}

// The filter sits on the whole application, where one press passes several objects on its way to
// the focused widget; taking it just at the window's handle flips a lock once. The event is not
// consumed here, so it goes on as usual.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The lock keys' state is not readable through Qt: the indicators follow their presses
    // from the start of the program.
    if (event->type() == QEvent::KeyPress && watched == static_cast<QObject*>(windowHandle())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int index = key == Qt::Key_CapsLock     ? 0
                          : key == Qt::Key_NumLock    ? 1
                          : key == Qt::Key_ScrollLock ? 2
                                                      : -1;
        if (index >= 0) {
            locks_[index] = !locks_[index];
            lockPanes_[index]->setEnabled(locks_[index]);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::refreshCommands() {
    // The worker may be changing what the rules read.
    if (running_) return;
    for (Command command : allCommands()) {
        QAction* a = action(command);
        const bool handled = handlers_.contains(static_cast<int>(command));
        // A command whose work is not in this window yet is shown greyed.
        a->setEnabled(handled && vek::isEnabled(*controller_, command));
        bool checked = false;
        if (isViewMode(command))
            checked =
                command == Command::ZoomWindowMode ? view_->zoomWindowMode() : view_->panMode();
        else
            checked = vek::isChecked(*controller_, command);
        // Qt has already flipped a checkable action when it is clicked; this puts back the state
        // that the controller or the view really has.
        a->setChecked(checked);
    }
    layerPane_->setText(QString::fromStdString(vek::statusPaneText(*controller_)));
}

void CMainFrame::run(Command command) {
    if (running_) return;
    // Brings the enable states up to date first, so that the test below does not rely on the last
    // timer tick.
    refreshCommands();
    const auto handler = handlers_.find(static_cast<int>(command));
    if (handler == handlers_.end() || !action(command)->isEnabled()) return;
    (*handler)();
    refreshCommands();
}

void CMainFrame::openModel(const QString& path) {
    // The path is converted and copied before the worker starts. Neither this method nor runLong
    // tests running_, so no command may be running when it is called.
    runLong([this, p = path.toStdString()] { seen(controller_->openStlFile(p)); });
    refreshCommands();
}

// Runs work on a new thread and returns when it has ended; the nested loop keeps painting, timers
// and the worker's calls going meanwhile. Call it on the window's thread.
void CMainFrame::runLong(const std::function<void()>& work) {
    // Set before the loop starts, because the idle timer and closeEvent can be served inside it.
    running_ = true;
    view_->setFrozen(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    progressDone_ = progressTotal_ = 0;
    progressWhat_.clear();
    QTimer late;
    late.setSingleShot(true);
    connect(&late, &QTimer::timeout, this, &CMainFrame::showProgress);
    late.start(PROGRESS_DELAY_MS);
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        // An exception that leaves a thread's function ends the program, so it is carried over to
        // the window's thread.
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted rather than called: when the work ends before exec starts, the quit waits in the
        // queue instead of being lost.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    // Input waits until the command is done; painting and the dialogs go on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The worker has nothing left to do after posting the quit, so this wait is short; it must
    // come before loop and failure go out of scope.
    worker.join();
    late.stop();
    // The window takes the keys back from its progress dialog.
    const bool dialogActive = progressDialog_ != nullptr && progressDialog_->isActiveWindow();
    delete progressDialog_;
    progressDialog_ = nullptr;
    if (dialogActive) activateWindow();
    QApplication::restoreOverrideCursor();
    running_ = false;
    view_->setFrozen(false);
    refreshCommands();
    // Shown last, when cursor, view and commands are back to normal, because the message box runs
    // an event loop of its own.
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            QMessageBox::critical(this, QStringLiteral("VEK"), QString::fromUtf8(e.what()));
        }
    }
}

void CMainFrame::showProgress() {
    if (!running_ || asking_ || progressDialog_ != nullptr) return;
    progressDialog_ = new QProgressDialog(this);
    progressDialog_->setWindowTitle(QStringLiteral("VEK"));
    progressDialog_->setCancelButton(nullptr);
    progressDialog_->setWindowModality(Qt::WindowModal);
    // PROGRESS_DELAY_MS has already passed, so the dialog's own delay is switched off.
    progressDialog_->setMinimumDuration(0);
    // Otherwise the dialog would reset and hide when done reaches total, though the command may go
    // on with another count.
    progressDialog_->setAutoReset(false);
    progressDialog_->setAutoClose(false);
    progress(progressDone_, progressTotal_, progressWhat_.toStdString());
    progressDialog_->show();
}

// Posts the update without waiting for it to show; the text is copied, as the caller's string may
// be gone by then. For done 3, total 10 and the text Fill the label reads Fill 3 / 10; with total
// 0 it shows the general text.
void CMainFrame::progress(int done, int total, const std::string& what) {
    auto update = [this, done, total, what = QString::fromStdString(what)] {
        // Kept even without a dialog, for showProgress to pick up when it opens one.
        progressDone_ = done;
        progressTotal_ = total;
        progressWhat_ = what;
        if (progressDialog_ == nullptr) return;
        // No total yet: the dialog shows that work goes on.
        progressDialog_->setRange(0, total);
        progressDialog_->setValue(done);
        progressDialog_->setLabelText(
            total > 0 ? QStringLiteral("%1 %2 / %3").arg(what).arg(done).arg(total)
                      : QString::fromUtf8("Processando..."));
    };
    if (QThread::currentThread() == thread())
        update();
    else
        QMetaObject::invokeMethod(this, update, Qt::QueuedConnection);
}

MessageAnswer CMainFrame::showMessage(const std::string& text, const std::string& caption,
                                      MessageButtons buttons, MessageIcon icon) {
    return askPerson([&] { return dialogs_->message(this, text, caption, buttons, icon); });
}

std::optional<std::string> CMainFrame::chooseOpenFile(const FileChoice& choice) {
    return askPerson([&] { return dialogs_->openFile(this, choice); });
}

std::optional<std::string> CMainFrame::chooseSaveFile(const FileChoice& choice) {
    return askPerson([&] { return dialogs_->saveFile(this, choice); });
}

// Override cursors form a stack, so each call with true needs one with false; an extra false would
// take away the wait cursor set by runLong.
void CMainFrame::setWaitCursor(bool on) {
    onWindowThread([on] {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

void CMainFrame::setTitle(const std::string& title) {
    onWindowThread([this, &title] { setWindowTitle(QString::fromStdString(title)); });
}

void CMainFrame::redraw() {
    if (QThread::currentThread() == thread()) {
        view_->redraw();
        // The marking dialog moves the viewed layer while its command waits for it.
        layerPane_->setText(QString::fromStdString(vek::statusPaneText(*controller_)));
        return;
    }
    // The worker's many redraws (one per layer of a walk) show now and then.
    static thread_local QElapsedTimer shown;
    // The timer is kept per thread and every runLong starts a new thread, so a command's first
    // redraw is shown. With calls at 0, 100 and 160 ms the second is dropped.
    if (shown.isValid() && shown.elapsed() < BUSY_REDRAW_MS) return;
    shown.start();
    onWindowThread([this] { view_->redraw(); });
}

void CMainFrame::refit() {
    onWindowThread([this] { view_->fitToWindow(); });
}

bool CMainFrame::runMarkingDialog(MarkingDialogModel& model) {
    return askPerson([&] {
        // The command's thread waits for the dialog, so the view may read the process while
        // the dialog moves the viewed layer.
        view_->setFrozen(false);
        // Declared in this order so that they are destroyed in reverse: the dialog first, then the
        // control it was given, then the device under that.
        MarkingJobFile device(markingJobPath());
        CSynMhAtx control(device);
        WinMarkDialog dialog(&model, control, *dialogs_, this);
        dialog.exec();
        // Frozen again just when a command is still running; a dialog opened without a worker
        // leaves the view live.
        view_->setFrozen(running_);
        return dialog.model().reached();
    });
}

bool CMainFrame::runRotationDialog(RotationDialog& model) {
    return askPerson([&] { return dialogs_->rotation(this, model); });
}

bool CMainFrame::runShrinkageDialog(ShrinkageDialog& model) {
    return askPerson([&] { return dialogs_->shrinkage(this, model); });
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Refused while the worker uses the controller and this window, which closing could take away
    // under it.
    if (running_) {
        event->ignore();
        return;
    }
    // The program ends, with status 0, when its last window closes.
    controller_->exit();
    event->accept();
}

QString CMainFrame::messagePaneText() const {
    return messagePane_->text();
}

QString CMainFrame::layerPaneText() const {
    return layerPane_->text();
}

} // namespace vek::gui
