/*
 * Plays a person at the parameter dialogs: it types, ticks and clicks with simulated events, then
 * checks the widgets, the model behind them and the record or solid the model is stored into. The
 * usual path is to load a model from a record, build the dialog on it, show it, edit, press OK and
 * read the model. Where a value is out of range, a recording callback takes the place of the
 * message box, so the test can go on. The last test opens the dialogs through the main window's
 * commands instead, where the person's part must be scheduled before the command runs.
 */
#include "GuiTestSupport.hpp"

#include "app/BioextruderDialog.hpp"
#include "app/FdmDialog.hpp"
#include "app/HpglDialog.hpp"
#include "app/WinMarkDialog.hpp"
#include "base/Constants.hpp"
#include "base/Messages.hpp"
#include "gui/EstimadorDeTempo.hpp"
#include "gui/OpAEFI.hpp"
#include "gui/OpMaquinaDlg.hpp"
#include "gui/ParametrosBioext.hpp"
#include "gui/ParametrosFDM.hpp"
#include "gui/ParametrosFabAtHome.hpp"
#include "gui/ParametrosFabAtHomeAvan.hpp"
#include "gui/ParametrosSLS_HPGL.hpp"
#include "gui/ParametrosWinMark.hpp"
#include "support/TestSupport.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vek {
namespace {

// Finds a child by its object name, "c" followed by the id, so 1011 looks for "c1011". A missing
// widget, or one of another type than W, is reported with its id, but the test is not stopped and
// null is returned.
template <typename W = QLineEdit> W* control(QWidget& dialog, int id) {
    W* w = dialog.findChild<W*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Types into a field as a person does: select all, then the new text.
void type(QWidget& dialog, int id, const QString& text) {
    QLineEdit* e = control(dialog, id);
    e->selectAll();
    // Key events reach the field as real typing does, so validators and handlers of edited text
    // take part, which setText would bypass.
    QTest::keyClicks(e, text);
    // Fails at once when the field turned down a character, before a later check can blame the
    // model for it.
    EXPECT_EQ(e->text(), text);
}

// Clicks a check box on its box, at the left end of a row however wide.
void tick(QCheckBox* box) {
    ASSERT_NE(box, nullptr);
    // Without a position the click would land in the middle of the widget, which in a wide row can
    // lie beyond the label, where a check box does not react.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// A missing button box ends only this helper, not the calling test. The click has no effect on a
// disabled OK button.
void pressOk(QWidget& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Records the refusals instead of showing message boxes.
struct Refusals {
    gui::RefusalBox box() {
        // The callable keeps a pointer to this object, so the Refusals must still exist whenever
        // the dialog may refuse something.
        return [this](QWidget*, const Message& m) { texts.push_back(m.text); };
    }
    std::vector<std::string> texts;
};

LayerParams slsRecord() {
    LayerParams p;
    p.setLayerThickness(0.254f);
    p.setContourWidth(0.3f);
    p.setRasterWidth(0.3f);
    // Angles are kept in radians in the record and shown in degrees: this one appears as "45.00".
    p.setBaseAngle(45 * PI / 180);
    return p;
}

TEST(ParameterDialogs, WinMarkEditTurnsTheAngleWithAlternateDirection) {
    WinMarkDialog model;
    model.load(slsRecord());
    gui::ParametrosWinMark d(model);
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Alterar Pârametros - SLS WinMark"));
    EXPECT_EQ(control(d, WinMarkDialog::ANGLE_ID)->text(), "45.00");
    type(d, WinMarkDialog::ANGLE_ID, "30");
    type(d, WinMarkDialog::RASTER_ID, "0.25");
    tick(control<QCheckBox>(d, WinMarkDialog::ALTERNATE_ID));
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const LayerParams r = model.result();
    // Alternate direction adds half a turn to the typed angle: 30 + 180 = 210 degrees. The
    // tolerance absorbs the rounding of the conversion to radians.
    EXPECT_NEAR(r.layerAngle(), 210 * PI / 180, 1e-5f);
    EXPECT_EQ(r.rasterWidth(), 0.25f);
    EXPECT_FALSE(model.viewedLayerOnly());
}

TEST(ParameterDialogs, ViewedLayerGreysTheThicknessAndAllLayersEnablesIt) {
    WinMarkDialog model;
    model.load(slsRecord());
    gui::ParametrosWinMark d(model);
    d.show();
    QLineEdit* thickness = control(d, WinMarkDialog::THICKNESS_ID);
    EXPECT_TRUE(thickness->isEnabled());
    // Button 1011 restricts the edit to the viewed layer and 1010 returns to all layers. The
    // thickness keeps its text while it is greyed.
    QTest::mouseClick(control<QRadioButton>(d, 1011), Qt::LeftButton);
    EXPECT_FALSE(thickness->isEnabled());
    EXPECT_EQ(thickness->text(), "0.254");
    QTest::mouseClick(control<QRadioButton>(d, 1010), Qt::LeftButton);
    EXPECT_TRUE(thickness->isEnabled());
    // The developer controls are there, greyed.
    int greyed = 0;
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        greyed += e->isEnabled() ? 0 : 1;
    // The thickness is enabled again by now, so it is not among the greyed fields counted here.
    EXPECT_GE(greyed, 5);
}

TEST(ParameterDialogs, HpglRefusesAThicknessAboveItsLimitAndKeepsTheDialogOpen) {
    HpglDialog model;
    model.load(slsRecord());
    gui::ParametrosSLS_HPGL d(model);
    Refusals refusals;
    d.refusalBox = refusals.box();
    d.show();
    type(d, HpglDialog::THICKNESS_ID, "1.1");
    pressOk(d);
    ASSERT_EQ(refusals.texts.size(), 1u);
    // The expected text is built by the same message function, with the field's name and its
    // limits 0 and 1.016, so a change of wording does not break the test.
    EXPECT_EQ(refusals.texts[0], messages::fieldOutOfRange("Espessura da Camada", 0, 1.016).text);
    EXPECT_TRUE(d.isVisible());
    // The refused text is left selected, so the person's next key replaces it.
    EXPECT_EQ(control(d, HpglDialog::THICKNESS_ID)->selectedText(), "1.1");
    // The upper limit itself is accepted: 1.1 was refused, 1.016 passes.
    type(d, HpglDialog::THICKNESS_ID, "1.016");
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(model.result().layerThickness(), 1.016f);
}

TEST(ParameterDialogs, BioextruderContoursGreyTheWidthAndTheDwellTimeHasItsRange) {
    BioextruderDialog model;
    model.load(slsRecord());
    gui::ParametrosBioext d(model);
    Refusals refusals;
    d.refusalBox = refusals.box();
    d.show();
    EXPECT_FALSE(control(d, BioextruderDialog::ARC_ID)->isEnabled());
    QLineEdit* contour = control(d, BioextruderDialog::CONTOUR_ID);
    EXPECT_TRUE(contour->isEnabled());
    // This one click turns the contours off: the width greys now, and makeContour() is false in
    // the result.
    tick(control<QCheckBox>(d, BioextruderDialog::MAKE_CONTOURS_ID));
    EXPECT_FALSE(contour->isEnabled());
    // One above the limit, to pin the edge: 3201 is refused and 3200 is accepted below.
    type(d, BioextruderDialog::DWELL_TIME_ID, "3201");
    pressOk(d);
    EXPECT_EQ(refusals.texts.size(), 1u);
    EXPECT_NE(d.result(), QDialog::Accepted);
    type(d, BioextruderDialog::DWELL_TIME_ID, "3200");
    type(d, BioextruderDialog::SCAN_SPEED_ID, "12");
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const LayerParams r = model.result();
    EXPECT_EQ(r.dwellTime(), 3200);
    EXPECT_EQ(r.scanSpeed(), 12);
    EXPECT_FALSE(r.makeContour());
}

TEST(ParameterDialogs, FabAtHomeEditAndItsAdvancedValues) {
    FabAtHomeDialog model;
    model.load(slsRecord());
    gui::ParametrosFabAtHome d(model);
    d.show();
    EXPECT_EQ(control(d, FabAtHomeDialog::PATH_WIDTH_ID)->text(), "0.3");
    type(d, FabAtHomeDialog::PATH_WIDTH_ID, "0.9");
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // A fresh record still has a raster width of 0.3, so the 0.9 found after storeInto can only
    // have come from the model. The path width of this dialog is stored as the raster width.
    LayerParams p = slsRecord();
    model.storeInto(p);
    EXPECT_EQ(p.rasterWidth(), 0.9f);

    gui::ParametrosFabAtHomeAvan more(model.advanced());
    more.show();
    // The number in the object name counts from 1 while fields counts from 0, so TIPCOLOR_1 is
    // fields[0].
    QLineEdit* red = more.findChild<QLineEdit*>(QStringLiteral("TIPCOLOR_1"));
    ASSERT_NE(red, nullptr);
    // The keys go in without selecting first, so the exact "255" below also needs a field with no
    // other text left in it.
    QTest::keyClicks(red, "255");
    pressOk(more);
    EXPECT_EQ(model.advanced().entries()[12].name, "TIPCOLOR");
    EXPECT_EQ(model.advanced().entries()[12].fields[0], "255");
}

TEST(ParameterDialogs, EairOptionsEnableTheFillBoxesOnlyWithTheMethod) {
    Solid solid;
    EairDialog model = EairDialog::fromSolid(solid);
    gui::OpAEFI d(model);
    d.show();
    EXPECT_FALSE(control<QCheckBox>(d, EairDialog::CONTOUR_ID)->isEnabled());
    // The method has to be ticked first: the contour box is disabled until then and would ignore
    // the click.
    tick(control<QCheckBox>(d, EairDialog::APPLY_ID));
    EXPECT_TRUE(control<QCheckBox>(d, EairDialog::CONTOUR_ID)->isEnabled());
    tick(control<QCheckBox>(d, EairDialog::CONTOUR_ID));
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    model.storeInto(solid);
    EXPECT_TRUE(solid.eairEnabled);
    EXPECT_TRUE(solid.params.thickRegionContour());
}

TEST(ParameterDialogs, MachineOptionsRefuseABadSpeedAndStoreAGoodOne) {
    ProcessStatus status;
    MachineOptions machine(status);
    ASSERT_TRUE(machine.applyMachineDefaults("FDM 2000"));
    // Two classes share this name. The one in vek is the model and the one in gui is the widget
    // over it, hence the full qualification.
    vek::OpMaquinaDlg model(machine);
    gui::OpMaquinaDlg d(model, machine);
    Refusals refusals;
    d.refusalBox = refusals.box();
    d.show();
    EXPECT_EQ(control(d, 1052)->text(), "62.07");
    type(d, 1052, "0");
    pressOk(d);
    EXPECT_EQ(refusals.texts.size(), 1u);
    // A refused OK must leave the machine as it was, at the 62.07 that came with the defaults.
    EXPECT_EQ(machine.idleSpeed, 62.07f);
    type(d, 1052, "50");
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(machine.idleSpeed, 50.0f);
}

// A planned FDM block of ten layers under a controller without a window.
class PlannedBlock : public ::testing::Test {
  protected:
    void SetUp() override {
        test::writeBox(path, 10, 10, 2.6f);
        // A fatal failure in SetUp keeps the test body from running, so the tests below may rely
        // on a planned solid with ten layers.
        ASSERT_TRUE(c.openStlFile(path.string()).isDone());
        ASSERT_TRUE(c.complete().isDone());
        ASSERT_EQ(c.solid()->layers.count(), 10);
    }
    test::TempDir dir;
    // Members are initialised in the order they are declared: path needs dir, and the controller
    // needs ui, so these lines cannot be reordered freely.
    std::filesystem::path path = dir.file("block.stl");
    test::QuietUserInterface ui;
    ProcessController c{ui};
};

TEST_F(PlannedBlock, FdmAplicarOnARangeThenOk) {
    FdmDialog model;
    // The model takes the whole solid for the table, then the viewed layer's values and number.
    // The controller is handed over as well before the dialog is built.
    model.load(*c.solid());
    model.load(c.currentLayer()->params, c.currentLayer()->layerNumber);
    model.setMainWindow(c);
    gui::ParametrosFDM d(model);
    Refusals refusals;
    d.refusalBox = refusals.box();
    d.show();
    EXPECT_EQ(d.table().rowCount(), 10);
    // Table rows count from 0, so row 1 is layer 2.
    EXPECT_EQ(d.table().item(1, 4)->text(), "135.00");
    EXPECT_FALSE(control(d, FdmDialog::FROM_ID)->isEnabled());
    EXPECT_FALSE(control(d, FdmDialog::ARC_ID)->isEnabled());
    QTest::mouseClick(control<QRadioButton>(d, 1012), Qt::LeftButton);
    EXPECT_TRUE(control(d, FdmDialog::FROM_ID)->isEnabled());
    EXPECT_FALSE(control(d, FdmDialog::THICKNESS_ID)->isEnabled());
    type(d, FdmDialog::FROM_ID, "2");
    type(d, FdmDialog::TO_ID, "2");
    type(d, FdmDialog::RASTER_ID, "0.6");
    QTest::mouseClick(control<QRadioButton>(d, 1046), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(d, FdmDialog::APPLY_ID), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    // Applying to the range 2 to 2 changes layer 2 alone: row 1 shows the new width and row 2
    // keeps 0.508. The dialog stays open.
    EXPECT_EQ(d.table().item(1, 2)->text(), "0.600");
    EXPECT_EQ(d.table().item(2, 2)->text(), "0.508");
    EXPECT_EQ(c.solid()->optimisationMode, 1);
    // OK checks the ranges: 400° is refused there.
    type(d, FdmDialog::ANGLE_ID, "400");
    pressOk(d);
    EXPECT_EQ(refusals.texts.size(), 1u);
    EXPECT_TRUE(d.isVisible());
    type(d, FdmDialog::ANGLE_ID, "40");
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(PlannedBlock, EstimatorShowsTheTimeAfterEstimar) {
    vek::EstimadorDeTempo model(*c.solid(), c.machine(), RasterBuilder());
    gui::EstimadorDeTempo d(model);
    d.show();
    EXPECT_EQ(d.resultText(), "00:00:00");
    QTest::mouseClick(control<QPushButton>(d, 1081), Qt::LeftButton);
    // The exact time is not pinned: it must differ from zero and agree with the model's own text.
    EXPECT_NE(d.resultText(), "00:00:00");
    EXPECT_EQ(d.resultText().toStdString(), model.resultText());
}

// The window's commands open the dialogs; the person's part runs once the dialog shows.
void whenDialogShows(std::function<void(QWidget&)> act) {
    // Call this before the command that opens the dialog. The command blocks in the modal dialog's
    // event loop, and it is that loop which fires the timer. The action must close the dialog, or
    // the command never returns. Locals captured by reference stay valid because the caller is
    // still waiting inside the command.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(*modal);
    });
}

TEST(MainFrameDialogs, AlterarParametrosOpensTheDialogOfTheKind) {
    test::TempDir dir;
    const auto path = dir.file("block.stl");
    test::writeBox(path, 10, 10, 2.6f);
    test::TestWindow w;
    gui::CMainFrame& f = *w.frame;
    f.run(Command::KindBioextruder);
    f.openModel(QString::fromStdString(path.string()));
    f.run(Command::Complete);
    ASSERT_EQ(f.controller().status().state, ProcessState::Filled);
    QString caption;
    whenDialogShows([&](QWidget& d) {
        caption = d.windowTitle();
        type(d, BioextruderDialog::THICKNESS_ID, "0.3");
        pressOk(d);
    });
    f.run(Command::ChangeParameters);
    EXPECT_EQ(caption, QString::fromUtf8("Parâmetros Bioextruder"));
    // The new thickness makes the planned layers obsolete, so the state falls from Filled back to
    // Loaded and slicing is offered again.
    EXPECT_EQ(f.controller().status().state, ProcessState::Loaded);
    EXPECT_TRUE(f.action(Command::Slice)->isEnabled());

    f.run(Command::KindFdm);
    f.run(Command::Slice);
    whenDialogShows([&](QWidget& d) {
        caption = d.windowTitle();
        pressOk(d);
    });
    f.run(Command::ChangeParameters);
    EXPECT_EQ(caption, QString::fromUtf8("Alterar Parâmetros - FDM"));

    whenDialogShows([&](QWidget& d) {
        caption = d.windowTitle();
        // Closing without OK is enough here, since only the caption is checked.
        d.close();
    });
    f.run(Command::MachineOptions);
    EXPECT_EQ(caption, QString::fromUtf8("Opções de Maquina - FDM"));
}

} // namespace
} // namespace vek
