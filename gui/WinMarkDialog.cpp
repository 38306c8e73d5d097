/*
 * Joins the WinMark model, the marking control and the file dialogs in one window. Buttons first
 * hand the texts of the seven edits to the model and then call one of its functions. The model
 * calls back through this same window when it needs a file, a folder or a message. Controls are
 * looked up by their id, stored as the Qt object name, and the drawing view follows the control
 * through its onRepaint callback.
 */
#include "gui/WinMarkDialog.hpp"

#include "gui/MarkingDrawingView.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vek::gui {

namespace {

// Control ids of the dialog.
enum : int {
    ID_CANCEL = 2,
    ID_SPEED = 10001,
    ID_POWER = 10002,
    ID_PASSES = 10003,
    ID_RESOLUTION = 10004,
    ID_REDUCE_BY = 10005,
    ID_ROTATE_BY = 10006,
    ID_ENLARGE_BY = 10007,
    ID_OPEN = 10008,
    ID_SAVE_ONE = 10009,
    ID_IMPORT_CURRENT = 10010,
    ID_REDUCE = 10011,
    ID_ENLARGE = 10012,
    ID_MARK = 10013,
    ID_ROTATE = 10014,
    ID_IMPORT_NEXT = 10015,
    ID_IMPORT_PREVIOUS = 10016,
    ID_SAVE_ALL = 10017,
    ID_CONTROL = 10018,
};

const QString CAPTION = QString::fromUtf8("Janela de Integraçao VEK-WinMark");

// Writing and looking up names both go through here, so 10013 is "10013" on either side.
QString idName(int id) {
    return QString::number(id);
}

// Opening and saving share this one filter and default extension.
FileChoice markingChoice() {
    return {{{std::string(MARKING_FILE_FILTER), {std::string(MARKING_FILE_PATTERN)}}},
            std::string(MARKING_FILE_EXTENSION)};
}

} // namespace

// The model receives the window before any control exists, so typedFields() and the lookups work
// only once this body has made the controls. The control and the dialogs are kept by reference and
// must outlive the window.
WinMarkDialog::WinMarkDialog(MarkingSource* source, CSynMhAtx& control, Dialogs& dialogs,
                             QWidget* parent)
    : QDialog(parent), control_(control), dialogs_(dialogs), model_(source, control, *this) {
    setWindowTitle(CAPTION);
    view_ = new MarkingDrawingView(control_, this);
    view_->setObjectName(idName(ID_CONTROL));
    // The callback holds a pointer to this window, which is why the destructor takes it away
    // again.
    control_.onRepaint = [this] { view_->drawingChanged(); };

    auto* parameters = new QGroupBox(QString::fromUtf8("Parâmetros de marcação"), this);
    auto* grid = new QGridLayout(parameters);
    const struct {
        int id;
        const char* label;
        // A reference into the model's fields, read once below to fill the edit; later typing
        // travels back through typedFields().
        const std::string& text;
        const char* unit;
    } fields[] = {
        {ID_SPEED, "Velocidade:", model_.fields.speed, "in/s"},
        {ID_POWER, "Potência:", model_.fields.power, "%"},
        {ID_PASSES, "Número de Passos:", model_.fields.passes, ""},
        {ID_RESOLUTION, "Resolução:", model_.fields.resolution, "Pts/in"},
    };
    int row = 0;
    for (const auto& f : fields) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), parameters), row, 0);
        grid->addWidget(addEdit(f.id, f.text), row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(f.unit), parameters), row, 2);
        ++row;
    }

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(parameters);
    // A null handler marks the two buttons that are connected by hand further down, because their
    // functions return a value and do not fit this pointer type.
    const struct {
        int id;
        const char* text;
        void (WinMark::*handler)();
    } imports[] = {
        {ID_IMPORT_CURRENT, "Importar Fatia Atual", nullptr},
        {ID_IMPORT_NEXT, "Importar Próxima Fatia", &WinMark::importNextSlice},
        {ID_IMPORT_PREVIOUS, "Importar Fatia Anterior", &WinMark::importPreviousSlice},
        {ID_OPEN, "Abrir Arquivo MKH", &WinMark::openMarkingFile},
        {ID_SAVE_ONE, "Salvar Fatia Importada", &WinMark::saveImportedSlice},
        {ID_SAVE_ALL, "Salvar Todas as Fatias", nullptr},
    };
    for (const auto& b : imports)
        buttons->addWidget(addButton(b.id, QString::fromUtf8(b.text), b.handler));

    auto* transforms = new QGridLayout;
    // Ties a button to the edit that holds its amount and to the unit shown beside it. These edits
    // start empty.
    const struct {
        int button;
        const char* text;
        void (WinMark::*handler)();
        int edit;
        const char* unit;
    } changes[] = {
        {ID_ROTATE, "Rotacionar", &WinMark::rotate, ID_ROTATE_BY, "º"},
        {ID_REDUCE, "Reduzir", &WinMark::reduce, ID_REDUCE_BY, "%"},
        {ID_ENLARGE, "Aumentar", &WinMark::enlarge, ID_ENLARGE_BY, "%"},
    };
    row = 0;
    for (const auto& c : changes) {
        transforms->addWidget(addButton(c.button, QString::fromUtf8(c.text), c.handler), row, 0);
        transforms->addWidget(addEdit(c.edit, std::string()), row, 1);
        transforms->addWidget(new QLabel(QString::fromUtf8(c.unit), this), row, 2);
        ++row;
    }
    buttons->addLayout(transforms);
    buttons->addStretch();
    buttons->addWidget(addButton(ID_MARK, QStringLiteral("Mark"), &WinMark::mark));
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(idName(ID_CANCEL));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);

    // The two handlers with a result the window has no use for.
    connect(button(ID_IMPORT_CURRENT), &QPushButton::clicked, this, [this] {
        // Done here as in addButton, since these two buttons skip its connection: the model must
        // have the texts on screen before it acts.
        model_.exchange(typedFields());
        (void)model_.importCurrentSlice();
    });
    connect(button(ID_SAVE_ALL), &QPushButton::clicked, this, [this] {
        model_.exchange(typedFields());
        (void)model_.saveAllSlices();
    });

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(buttons);
    // The stretch of 1 gives extra width to the drawing, while the button column keeps its size.
    layout->addWidget(view_, 1);
    resize(900, 600);
}

WinMarkDialog::~WinMarkDialog() {
    // The control lives on after the window. Were the callback left in place, its next repaint
    // would call into a deleted view.
    control_.onRepaint = nullptr;
}

// Makes a named button and, with a handler, connects it so that a click updates the model's fields
// before the handler runs. The handler is a member pointer, called on model_.
QPushButton* WinMarkDialog::addButton(int id, const QString& text, void (WinMark::*handler)()) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(idName(id));
    // Enter in an edit box presses no button: the dialog has no default action.
    b->setAutoDefault(false);
    if (handler != nullptr)
        connect(b, &QPushButton::clicked, this, [this, handler] {
            model_.exchange(typedFields());
            (model_.*handler)();
        });
    return b;
}

QLineEdit* WinMarkDialog::addEdit(int id, const std::string& text) {
    auto* e = new QLineEdit(QString::fromStdString(text), this);
    e->setObjectName(idName(id));
    e->setMaximumWidth(90);
    return e;
}

// The search goes through nested children too, and it matches the type as well as the name, so the
// id of an edit gives null here.
QPushButton* WinMarkDialog::button(int id) const {
    return findChild<QPushButton*>(idName(id));
}

// The marking edits are created on the window but move to the group box when its grid takes them
// in; the recursive search still finds them.
QLineEdit* WinMarkDialog::edit(int id) const {
    return findChild<QLineEdit*>(idName(id));
}

// Reads the seven edits whichever button was pressed. The result of edit() is used without a null
// test, so an id listed here must have been given to addEdit.
WinMarkFields WinMarkDialog::typedFields() const {
    const auto text = [this](int id) { return edit(id)->text().toStdString(); };
    WinMarkFields f;
    f.speed = text(ID_SPEED);
    f.power = text(ID_POWER);
    f.passes = text(ID_PASSES);
    f.resolution = text(ID_RESOLUTION);
    f.reduce = text(ID_REDUCE_BY);
    f.rotate = text(ID_ROTATE_BY);
    f.enlarge = text(ID_ENLARGE_BY);
    return f;
}

// Runs each time the window is shown, not just the first, so the caption is set and the model told
// again when a hidden window reopens. The model hears of it before Qt's own handling.
void WinMarkDialog::showEvent(QShowEvent* event) {
    setWindowTitle(CAPTION);
    model_.shown();
    QDialog::showEvent(event);
}

// The window passes itself as parent, and the optional goes back to the model unchanged, as in the
// two functions below.
std::optional<std::string> WinMarkDialog::chooseMarkingFileToOpen() {
    return dialogs_.openFile(this, markingChoice());
}

std::optional<std::string> WinMarkDialog::chooseMarkingFileToSave() {
    return dialogs_.saveFile(this, markingChoice());
}

std::optional<std::string> WinMarkDialog::chooseFolder() {
    return dialogs_.chooseFolder(this);
}

// The box has just an OK button, so its answer tells nothing and is dropped.
void WinMarkDialog::showMessage(const Message& message) {
    (void)dialogs_.message(this, message.text, message.caption, MessageButtons::Ok,
                           MessageIcon::Warning);
}

} // namespace vek::gui
