/*
 * Drives two dialogs through their fields and buttons, then reads the model object each was built
 * on. Every dialog is constructed with a reference to its model, so the typed values and the
 * pressed action are checked in the model after the dialog has closed itself. No event loop is
 * needed, because click() and accept() act at once.
 */
#include "app/RotationDialog.hpp"
#include "app/ShrinkageDialog.hpp"
#include "gui/CoefContracao.hpp"
#include "gui/Rotaciona.hpp"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(Rotaciona, ShowsTheModelAndClosesWithTheActionNumber) {
    RotationDialog model;
    gui::Rotaciona dialog(model);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rotacionar"));
    ASSERT_NE(dialog.findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), QString::fromUtf8("Ajustar Ângulos"));
    EXPECT_EQ(dialog.field(0)->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.rotateButton()->isDefault());
    EXPECT_EQ(dialog.undoButton()->text(), QString::fromUtf8("Desfazer Rotação"));
    EXPECT_EQ(dialog.originalButton()->text(), QString::fromUtf8("Posição Original"));
    dialog.field(0)->setText(QStringLiteral("90"));
    dialog.field(2)->setText(QStringLiteral("-45.5"));
    dialog.rotateButton()->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(model.step().action, RotationAction::Rotate);
    EXPECT_EQ(model.step().x, 90.0f);
    EXPECT_EQ(model.step().z, -45.5f);

    gui::Rotaciona again(model);
    again.undoButton()->click();
    // The results do not follow the order of the checks here: rotate ends with 1, original
    // position with 2 and undo with 3.
    EXPECT_EQ(again.result(), 3);
    EXPECT_EQ(model.step().action, RotationAction::Undo);
    gui::Rotaciona third(model);
    third.originalButton()->click();
    EXPECT_EQ(third.result(), 2);
}

TEST(CoefContracao, ShowsTheCoefficientsAndReturnsThemOnOk) {
    ShrinkageDialog model({1.007f, 1.007f, 1.0f});
    gui::CoefContracao dialog(model);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Coeficiente de Contração"));
    EXPECT_EQ(dialog.field(0)->text(), QStringLiteral("1.007"));
    // Trailing zeros are dropped, so 1.0f shows as "1" while 1.007f keeps its three decimals.
    EXPECT_EQ(dialog.field(2)->text(), QStringLiteral("1"));
    dialog.field(1)->setText(QStringLiteral("1.02"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(model.result().y, 1.02f);
}

} // namespace
} // namespace vek
