#include "GuiTestSupport.hpp"

#include "base/Layer.hpp"
#include "base/Messages.hpp"
#include "gui/CommandMap.hpp"
#include "gui/MarkingDrawingView.hpp"
#include "gui/WinMarkDialog.hpp"
#include "support/TestSupport.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vek {
namespace {

// Answers the marking dialog's questions: the files and folder given, Ok to every box.
class MarkingAnswers final : public gui::Dialogs {
  public:
    // Keeps the text so that a test can count the boxes shown and check their wording, and answers
    // at once, so nothing waits for a person.
    MessageAnswer message(QWidget*, const std::string& text, const std::string&, MessageButtons,
                          MessageIcon) override {
        shown.push_back(text);
        return MessageAnswer::Ok;
    }
    std::optional<std::string> openFile(QWidget*, const FileChoice& choice) override {
        choices.push_back(choice);
        // An answer that a test has not set is empty, which stands for a cancelled choice. The
        // request is recorded either way.
        return openAnswer;
    }
    std::optional<std::string> saveFile(QWidget*, const FileChoice& choice) override {
        choices.push_back(choice);
        return saveAnswer;
    }
    void about(QWidget*) override {}
    std::optional<std::string> chooseFolder(QWidget*) override { return folderAnswer; }

    std::vector<std::string> shown;
    std::vector<FileChoice> choices;
    std::optional<std::string> openAnswer, saveAnswer, folderAnswer;
};

class OneLayer final : public MarkingSource {
  public:
    // A right triangle of 25.4 by 12.7 mm, chosen because it comes out as 1.000 by 0.500 inches in
    // the view's summary.
    OneLayer() { layer.contours.append(test::makeRing({{0, 0}, {25.4f, 0}, {25.4f, 12.7f}})); }
    const Layer* viewedLayer() const override { return &layer; }
    void showLayerAbove() override {}
    void showLayerBelow() override {}
    void forEachPlannedLayer(const std::function<bool(const Layer&)>& visit) override {
        // The visitor's answer can be ignored: with a single layer there is nothing left to stop.
        visit(layer);
    }
    const std::string& title() const override { return name; }
    Layer layer;
    std::string name = "part";
};

TEST(WinMarkDialog, HasItsCaptionButtonsAndFields) {
    MarkingJobFile noHead{std::string()};
    CSynMhAtx control(noHead);
    MarkingAnswers answers;
    // The dialog is built without a layer source here, as this test imports nothing.
    gui::WinMarkDialog dialog(nullptr, control, answers);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Janela de Integraçao VEK-WinMark");
    // Pairs of control id and caption. The lookup goes by id, so the order of the rows has no
    // meaning for the test.
    const std::pair<int, const char*> buttons[] = {
        {10008, "Abrir Arquivo MKH"},
        {10010, "Importar Fatia Atual"},
        {10015, "Importar Próxima Fatia"},
        {10016, "Importar Fatia Anterior"},
        {10009, "Salvar Fatia Importada"},
        {10017, "Salvar Todas as Fatias"},
        {10014, "Rotacionar"},
        {10011, "Reduzir"},
        {10012, "Aumentar"},
        {10013, "Mark"},
        {2, "Cancelar"},
    };
    for (const auto& [id, text] : buttons) {
        ASSERT_NE(dialog.button(id), nullptr) << id;
        EXPECT_EQ(dialog.button(id)->text().toStdString(), text);
    }
    // The texts the fields start with. Of these, 10002 is the power and 10005 the percentage used
    // by the next test.
    const std::pair<int, const char*> edits[] = {{10001, "15"},  {10002, "100"}, {10003, "1"},
                                                 {10004, "300"}, {10005, ""},    {10006, ""},
                                                 {10007, ""}};
    for (const auto& [id, text] : edits) {
        ASSERT_NE(dialog.edit(id), nullptr) << id;
        EXPECT_EQ(dialog.edit(id)->text().toStdString(), text);
    }
    EXPECT_FALSE(dialog.model().reached());
    dialog.show();
    // Reaching the control is the work of showing the dialog, not of constructing it: the same
    // question was answered with false just before show().
    EXPECT_TRUE(dialog.model().reached());
    dialog.button(2)->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(WinMarkDialog, ButtonsTakeTheTypedFieldsAndTheViewShowsTheDrawing) {
    MarkingJobFile noHead{std::string()};
    CSynMhAtx control(noHead);
    MarkingAnswers answers;
    OneLayer source;
    gui::WinMarkDialog dialog(&source, control, answers);
    dialog.resize(900, 600);
    dialog.show();
    gui::MarkingDrawingView& view = dialog.drawingView();
    EXPECT_TRUE(view.summary().isEmpty());
    // Setting the text is enough, because the fields are read when a button is pressed. The 40
    // then appears as the power of the imported polyline.
    dialog.edit(10002)->setText(QStringLiteral("40"));
    dialog.button(10010)->click();
    ASSERT_EQ(control.drawing().polylines.size(), 1u);
    EXPECT_EQ(control.drawing().polylines[0].power, 40);
    EXPECT_EQ(view.summary().toStdString(), "1 polilinha, 1.000 x 0.500 pol");
    // Fitted: the drawing lies inside the view.
    const QPointF corner = view.toPixels({1, -0.5f});
    EXPECT_TRUE(view.rect().contains(corner.toPoint()));
    // A reduction keeps the scale, so the drawing shows smaller.
    const double scale = view.pixelsPerInch();
    // Fifty per cent halves both sides: 1.000 x 0.500 becomes 0.500 x 0.250.
    dialog.edit(10005)->setText(QStringLiteral("50"));
    dialog.button(10011)->click();
    EXPECT_EQ(view.pixelsPerInch(), scale);
    EXPECT_EQ(view.summary().toStdString(), "1 polilinha, 0.500 x 0.250 pol");
    // Power beyond the head's range: a box, and the drawing stays.
    dialog.edit(10002)->setText(QStringLiteral("140"));
    dialog.button(10010)->click();
    ASSERT_EQ(answers.shown.size(), 1u);
    // A count of one shows that the refused import neither cleared the drawing nor added to it.
    EXPECT_EQ(control.drawing().polylines.size(), 1u);
    // The file choices offer marking files.
    answers.saveAnswer.reset();
    dialog.button(10009)->click();
    ASSERT_EQ(answers.choices.size(), 1u);
    EXPECT_EQ(answers.choices[0].defaultExtension, "mkh");
    EXPECT_EQ(answers.choices[0].filters[0].patterns, std::vector<std::string>{"*.mkh"});
}

// Runs `inside` on the marking dialog once it is up, then closes it.
void whenTheDialogIsUp(const std::function<void(gui::WinMarkDialog&)>& inside) {
    // The dialog appears only later, inside the command that the test runs next, so a repeating
    // timer looks for it. It has no parent and frees itself once the dialog is found.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inside] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<gui::WinMarkDialog*>(w);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            // Stopped before the action runs, so that an event loop started inside it cannot
            // trigger the same action again.
            poll->stop();
            poll->deleteLater();
            inside(*dialog);
            // Closes the dialog, which lets the command waiting on it return to the test.
            dialog->button(2)->click();
            return;
        }
    });
    poll->start(20);
}

TEST(WinMarkDialog, TheExportOpensItOnTheProcessAndItMovesTheViewedLayer) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    test::TempDir dir;
    test::TestWindow w;
    auto answers = std::make_unique<MarkingAnswers>();
    // Ownership moves to the frame below. This reference lets the test still read the answers, and
    // holds as long as the frame keeps them.
    MarkingAnswers& a = *answers;
    a.folderAnswer = dir.path().string();
    w.frame->setDialogs(std::move(answers));
    gui::CMainFrame& f = *w.frame;
    f.run(Command::KindSlsWinMark);
    f.openModel(QString::fromStdString(test::modelPath("sphere_binary.stl").string()));
    f.run(Command::Complete);
    ASSERT_EQ(f.controller().status().state, ProcessState::Filled);
    const int layers = f.controller().solid()->layers.count();
    int viewedAfterNext = 0;
    std::size_t polylines = 0;
    // Must be set up before the export, which does not return until the dialog is closed. The
    // results go to locals of the test and are checked after that.
    whenTheDialogIsUp([&](gui::WinMarkDialog& dialog) {
        dialog.button(10015)->click();
        viewedAfterNext = f.controller().currentLayer()->layerNumber;
        polylines = dialog.drawingView().summary().isEmpty() ? 0 : 1;
        dialog.button(10017)->click();
    });
    f.run(Command::Export);
    // Importing the next slice also moves the layer viewed in the main window, here from 1 to 2.
    EXPECT_EQ(viewedAfterNext, 2);
    EXPECT_EQ(polylines, 1u);
    // The folder starts empty, so saving all slices must leave exactly as many files as there are
    // layers, named by the title and a number from 1.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              layers);
    EXPECT_TRUE(std::filesystem::exists(dir.file("sphere_binary.stl 1.mkh")));
    // Reached: no word of a missing marking program.
    for (const std::string& text : a.shown)
        EXPECT_NE(text, messages::winMarkNotFound().text);
}

} // namespace
} // namespace vek
