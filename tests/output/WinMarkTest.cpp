// The marking dialog's logic against a control that records every call it gets.
#include "output/WinMark.hpp"

#include "base/Language.hpp"
#include "base/Layer.hpp"
#include "base/MarkingMessages.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace vek {
namespace {

// One call of the control, in a form that reads back in a failure message.
struct Call {
    // A single word without blanks, because sequence() joins these with blanks and the tests
    // compare the joined text.
    std::string what;
    // The path, the entity name, or entity and property together; empty for calls that carry no
    // text.
    std::string name;
    // Filled by addPolyline alone, as x and y in turn, so a polyline of 5 points gives 10 values.
    std::vector<float> points;
    // The numeric arguments in the order of the call. A double holds any int32 or float exactly,
    // so the tests can compare with == and no tolerance.
    std::vector<double> numbers;
};

// Records every call in order and answers as told.
class RecordingControl final : public MarkingControl {
  public:
    bool openDrawing(const std::string& path) override {
        record("open", path);
        return openAnswer;
    }
    void repaint() override { record("repaint"); }
    void clearDrawing() override { record("clear"); }
    std::int32_t mark() override {
        record("mark");
        return markAnswer;
    }
    std::int32_t setEntityProperty(const std::string& entity, const std::string& property,
                                   float value) override {
        // Entity and property are joined by a blank so that one string checks both, as in "Raster1
        // resolution".
        record("property", entity + " " + property, {value});
        return 1;
    }
    void refresh() override { record("refresh"); }
    std::int32_t rotateDrawing(std::int32_t degrees) override {
        record("rotate", {}, {static_cast<double>(degrees)});
        return 1;
    }
    std::int32_t scaleDrawing(float fx, float fy) override {
        record("scale", {}, {fx, fy});
        return scaleAnswer;
    }
    std::int32_t endImport() override {
        record("end");
        return 1;
    }
    std::int32_t ready() override {
        record("ready");
        return readyAnswer;
    }
    std::int32_t saveDrawing(const std::string& path) override {
        record("save", path);
        // Queued answers are used up one per save; once the queue is empty, a save succeeds with
        // 1.
        return saveAnswers.empty() ? 1 : takeFront(saveAnswers);
    }
    std::int32_t lastError() override {
        record("error");
        return errorCode;
    }
    std::int32_t addPolyline(const std::string& name, std::int16_t count,
                             std::span<const float> points, std::int32_t reserved, float power,
                             float speed, std::int32_t passes) override {
        // Built here rather than through record(), which has no place for points. The span is
        // copied because it merely views the caller's buffer, while the tests read the points
        // after the call has returned.
        calls.push_back({"add",
                         name,
                         {points.begin(), points.end()},
                         {static_cast<double>(count), static_cast<double>(reserved), power, speed,
                          static_cast<double>(passes)}});
        return 1;
    }
    void setProperty1(std::int32_t value) override {
        record("property1", {}, {static_cast<double>(value)});
    }
    // Not recorded, so asking for the problem text never shows up in sequence().
    std::string lastProblem() const override { return problem; }

    // The kinds of the calls, in order: "clear add refresh property …".
    std::string sequence() const {
        std::string out;
        for (const Call& c : calls)
            out += (out.empty() ? "" : " ") + c.what;
        return out;
    }
    // The pointers lead into calls, so they hold only until the next recorded call or a clear().
    // Fetch them after the last press they are meant to cover, and fetch again after another.
    std::vector<const Call*> all(const std::string& what) const {
        std::vector<const Call*> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(&c);
        return out;
    }

    std::vector<Call> calls;
    bool openAnswer = true;
    std::int32_t markAnswer = 1;
    std::int32_t readyAnswer = 1;
    std::int32_t scaleAnswer = 1;
    std::int32_t errorCode = 0;
    std::vector<std::int32_t> saveAnswers;
    std::string problem;

  private:
    void record(const std::string& what, const std::string& name = {},
                std::vector<double> numbers = {}) {
        calls.push_back({what, name, {}, std::move(numbers)});
    }
    // Needs a non-empty vector; saveDrawing checks that before it calls.
    static std::int32_t takeFront(std::vector<std::int32_t>& v) {
        const std::int32_t front = v.front();
        v.erase(v.begin());
        return front;
    }
};

// A stack of layers, the viewed one by index; counts the layers planned.
class FakeSource final : public MarkingSource {
  public:
    const Layer* viewedLayer() const override {
        // A negative index stands for no viewed layer and gives null. The upper end is not
        // checked, so viewed must stay below layers.size().
        return viewed < 0 ? nullptr : layers[static_cast<std::size_t>(viewed)].get();
    }
    void showLayerAbove() override {
        // The move is noted before the limit is tested, so a step at the top of the stack shows in
        // moves although viewed stays where it is.
        moves.push_back(+1);
        if (viewed + 1 < static_cast<int>(layers.size())) ++viewed;
    }
    void showLayerBelow() override {
        moves.push_back(-1);
        if (viewed > 0) --viewed;
    }
    void forEachPlannedLayer(const std::function<bool(const Layer&)>& visit) override {
        for (const auto& layer : layers) {
            // Counted before the visit, so a layer whose visit returns false, and thereby ends the
            // walk, is included in the count.
            ++planned;
            if (!visit(*layer)) return;
        }
    }
    const std::string& title() const override { return name; }

    std::vector<std::unique_ptr<Layer>> layers;
    int viewed = 0;
    std::vector<int> moves;
    int planned = 0;
    std::string name = "part";
};

// Answers the dialog's questions from preset fields. An empty optional plays the user cancelling,
// and a set answer stays in force for later questions until a test changes or resets it.
class AnsweringPrompts final : public MarkingPrompts {
  public:
    std::optional<std::string> chooseMarkingFileToOpen() override { return openAnswer; }
    std::optional<std::string> chooseMarkingFileToSave() override { return saveAnswer; }
    std::optional<std::string> chooseFolder() override {
        // Lets a test tell a question that was never asked from one that was cancelled, since both
        // can lead to the same result.
        ++folderQuestions;
        return folderAnswer;
    }
    void showMessage(const Message& message) override { shown.push_back(message); }

    std::optional<std::string> openAnswer;
    std::optional<std::string> saveAnswer;
    std::optional<std::string> folderAnswer;
    int folderQuestions = 0;
    std::vector<Message> shown;
};

using Field = std::string WinMarkFields::*;

// The default fields with some of them typed over.
WinMarkFields typed(std::initializer_list<std::pair<Field, const char*>> edits) {
    WinMarkFields f;
    // The member pointer picks the field to overwrite. Edits apply in order, so a field listed
    // twice keeps its last text.
    for (const auto& [field, text] : edits)
        f.*field = text;
    return f;
}

Path* makePath(const std::vector<std::pair<float, float>>& points) {
    return new Path(test::makeChain(points));
}

// Two contours (a 4-vertex square, a triangle) and three raster paths, the second of a
// single vertex.
std::unique_ptr<Layer> twoContoursThreeRasters() {
    auto layer = std::make_unique<Layer>();
    // The coordinates are multiples of 25.4, the millimetres in an inch, so the expected values
    // come out whole: 25.4 gives 1, 50.8 gives 2 and 101.6 gives 4.
    layer->contours.append(
        test::makeRing({{25.4f, 50.8f}, {50.8f, 50.8f}, {50.8f, 101.6f}, {25.4f, 101.6f}}));
    layer->contours.append(test::makeRing({{0, 0}, {2.54f, 0}, {0, 2.54f}}));
    layer->rasterPaths.append(makePath({{0, 0}, {25.4f, 0}}));
    // One vertex makes no line, so import must skip this path. The next one is then sent as
    // Raster2, which shows that the numbering counts the paths sent and not their places in the
    // list.
    layer->rasterPaths.append(makePath({{5, 5}}));
    layer->rasterPaths.append(makePath({{0, 25.4f}, {12.7f, 25.4f}, {25.4f, 25.4f}}));
    return layer;
}

// Members are built in the order they are declared, so the dialog has to come last: its
// initializer uses the three fakes above it. Tests set the fakes' answers after that and expect
// the dialog to see them at the next press.
class WinMarkTest : public ::testing::Test {
  protected:
    // Runs after the dialog has been built, so the dialog gets a source that is still empty and
    // must look up the layer when a button is pressed.
    void SetUp() override { source.layers.push_back(twoContoursThreeRasters()); }
    RecordingControl control;
    FakeSource source;
    AnsweringPrompts prompts;
    WinMark dialog{&source, control, prompts};
};

// The head's texts and the control's are English in every language.
class WinMarkLang : public WinMarkTest {};

TEST_F(WinMarkTest, ImportSendsEveryContourClosedAndEveryRasterOfTwoPoints) {
    ASSERT_TRUE(dialog.importCurrentSlice());
    EXPECT_EQ(control.sequence(), "clear"
                                  " add refresh property add refresh property"
                                  " add refresh property add refresh property"
                                  " end repaint");
    const auto adds = control.all("add");
    ASSERT_EQ(adds.size(), 4u);
    const std::vector<std::string> names = {"Contour1", "Contour2", "Raster1", "Raster2"};
    // The rings of 4 and 3 vertices gain a closing point, making 5 and 4; the open rasters keep
    // their 2 and 3.
    const std::vector<double> counts = {5, 4, 2, 3};
    for (std::size_t i = 0; i < adds.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(adds[i]->name, names[i]);
        // count, reserved 0, power, speed, passes: the fields' defaults.
        EXPECT_EQ(adds[i]->numbers, (std::vector<double>{counts[i], 0, 100, 15, 1}));
        EXPECT_EQ(adds[i]->points.size(), 2 * static_cast<std::size_t>(counts[i]));
    }
    for (const Call* p : control.all("property"))
        EXPECT_EQ(p->numbers, std::vector<double>{300});
    // Index 2 is the first raster, because the properties of the two contours come before it.
    EXPECT_EQ(control.all("property")[2]->name, "Raster1 resolution");
    // Inches, y turned over; the ring closes on its start.
    EXPECT_EQ(adds[0]->points, (std::vector<float>{1, -2, 2, -2, 2, -4, 1, -4, 1, -2}));
    // The last raster lies at y = 25.4, which becomes -1, and its x values 0, 12.7 and 25.4 become
    // 0, 0.5 and 1.
    EXPECT_EQ(adds[3]->points, (std::vector<float>{0, -1, 0.5f, -1, 1, -1}));
}

TEST_F(WinMarkTest, ImportTakesTheFieldsAsIntegers) {
    // Leading blanks and a plus sign are accepted and reading stops at the first character that is
    // no digit, so " 20 in/s" gives 20 and "3x" gives 3.
    dialog.exchange(typed({{&WinMarkFields::speed, " 20 in/s"},
                           {&WinMarkFields::power, "+55"},
                           {&WinMarkFields::passes, "3x"},
                           {&WinMarkFields::resolution, "600"}}));
    ASSERT_TRUE(dialog.importCurrentSlice());
    EXPECT_EQ(control.all("add")[0]->numbers, (std::vector<double>{5, 0, 55, 20, 3}));
    EXPECT_EQ(control.all("property")[0]->numbers, std::vector<double>{600});
}

TEST_F(WinMarkTest, ImportRefusesFieldsNoHeadCanTakeAndKeepsTheDrawing) {
    // Each case spoils one field and leaves the others at their defaults, so the message must
    // start with that field's label. "fast" and the empty text read as 0, which is refused for
    // speed and for passes.
    const struct {
        WinMarkFields fields;
        const char* field;
    } cases[] = {
        {typed({{&WinMarkFields::power, "101"}}), "Potência:"},
        {typed({{&WinMarkFields::power, "-1"}}), "Potência:"},
        {typed({{&WinMarkFields::speed, "0"}}), "Velocidade:"},
        {typed({{&WinMarkFields::speed, "fast"}}), "Velocidade:"},
        {typed({{&WinMarkFields::passes, ""}}), "Número de Passos:"},
        {typed({{&WinMarkFields::resolution, "-300"}}), "Resolução:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        control.calls.clear();
        prompts.shown.clear();
        dialog.exchange(c.fields);
        EXPECT_FALSE(dialog.importCurrentSlice());
        // Not even "clear" may be sent: the fields have to be checked before the control is
        // touched, or a typing error would cost the user the drawing already imported.
        EXPECT_TRUE(control.calls.empty());
        ASSERT_EQ(prompts.shown.size(), 1u);
        // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
        EXPECT_EQ(prompts.shown[0].text.rfind(c.field, 0), 0u) << prompts.shown[0].text;
    }
}

TEST_F(WinMarkTest, WithoutASolidImportOnlyClears) {
    WinMark alone(nullptr, control, prompts);
    // Having no source counts as success: the drawing is emptied and nothing is added.
    EXPECT_TRUE(alone.importCurrentSlice());
    alone.importNextSlice();
    EXPECT_EQ(control.sequence(), "clear clear");
    // A folder is ready, so the 0 that follows comes from the missing source and not from a
    // cancelled choice.
    prompts.folderAnswer = "/tmp";
    EXPECT_EQ(alone.saveAllSlices(), 0);
    EXPECT_EQ(prompts.folderQuestions, 0);
    EXPECT_EQ(control.sequence(), "clear clear");
}

TEST_F(WinMarkTest, NextAndPreviousMoveTheViewThenImport) {
    source.layers.push_back(std::make_unique<Layer>());
    // A single contour here against four sendable paths in the first layer: the number of "add"
    // calls tells which layer was imported.
    source.layers.back()->contours.append(test::makeRing({{0, 0}, {1, 0}, {1, 1}}));
    dialog.importNextSlice();
    EXPECT_EQ(source.viewed, 1);
    EXPECT_EQ(control.all("add").size(), 1u);
    control.calls.clear();
    dialog.importPreviousSlice();
    EXPECT_EQ(source.moves, (std::vector<int>{1, -1}));
    EXPECT_EQ(control.all("add").size(), 4u);
}

TEST_F(WinMarkTest, ALineLongerThanOneCallGoesInPiecesUnderItsName) {
    std::vector<std::pair<float, float>> ring;
    // 40000 vertices and the closing point make 40001 points, more than the 16-bit count of
    // addPolyline can express.
    for (int i = 0; i < 40000; ++i)
        ring.push_back({static_cast<float>(i), static_cast<float>(i % 2)});
    source.layers[0] = std::make_unique<Layer>();
    source.layers[0]->contours.append(test::makeRing(ring));
    ASSERT_TRUE(dialog.importCurrentSlice());
    const auto adds = control.all("add");
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(adds[0]->name, "Contour1");
    EXPECT_EQ(adds[1]->name, "Contour1");
    // The largest value of std::int16_t, the type of the count parameter.
    EXPECT_EQ(adds[0]->numbers[0], 32767);
    // 40001 points: the second piece starts on the first piece's last point.
    EXPECT_EQ(adds[1]->numbers[0], 40001 - 32767 + 1);
    const auto& a = adds[0]->points;
    const auto& b = adds[1]->points;
    // The two pieces share a point, x here and y in the next check; without it the marked line
    // would have a gap where it was split.
    EXPECT_EQ(a[a.size() - 2], b[0]);
    EXPECT_EQ(a[a.size() - 1], b[1]);
    // The second piece ends on the x where the first began, so the ring still closes after the
    // split.
    EXPECT_EQ(b[b.size() - 2], a[0]);
}

TEST(WinMarkFields, ReadAsSignedIntegers) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"", 0},
        {"abc", 0},
        {"12", 12},
        {"  12abc", 12},
        {"-7", -7},
        {"+3", 3},
        {"-", 0},
        {"1.5", 1},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"99999999999999999999999", 0},
    };
    // Text without leading digits reads as 0, and so does a number outside the 32-bit range:
    // 2147483648 is one too many and gives 0, not the nearest limit, while -2147483648 still fits.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(readInteger(text), value) << "'" << text << "'";
}

TEST_F(WinMarkTest, ReduceEnlargeAndRotateCallTheControlThenRepaint) {
    struct Case {
        WinMarkFields fields;
        // A pointer to the button's method, so that one loop can press three different buttons.
        void (WinMark::*press)();
        const char* call;
        std::vector<double> numbers;
    };
    // The factor is 1 - percent/100 for reduce and 1 + percent/100 for enlarge, so 25 gives 0.75
    // and a reduction of -50 gives 1.5. Rotation changes sign. The smallest int32 has no positive
    // counterpart in its type; its negation, 2147483648, is 5965232 full turns plus 128 degrees,
    // hence 128.
    const Case cases[] = {
        {{}, &WinMark::reduce, "scale", {1, 1}},
        {typed({{&WinMarkFields::reduce, "25"}}), &WinMark::reduce, "scale", {0.75, 0.75}},
        {typed({{&WinMarkFields::reduce, "-50"}}), &WinMark::reduce, "scale", {1.5, 1.5}},
        {typed({{&WinMarkFields::enlarge, "50"}}), &WinMark::enlarge, "scale", {1.5, 1.5}},
        {typed({{&WinMarkFields::enlarge, "abc"}}), &WinMark::enlarge, "scale", {1, 1}},
        {typed({{&WinMarkFields::rotate, "90"}}), &WinMark::rotate, "rotate", {-90}},
        {typed({{&WinMarkFields::rotate, "-45"}}), &WinMark::rotate, "rotate", {45}},
        {typed({{&WinMarkFields::rotate, "-2147483648"}}), &WinMark::rotate, "rotate", {128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        control.calls.clear();
        dialog.exchange(c.fields);
        (dialog.*c.press)();
        ASSERT_EQ(control.sequence(), std::string(c.call) + " repaint");
        EXPECT_EQ(control.calls[0].numbers, c.numbers);
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(WinMarkTest, AScaleThatLeavesNoDrawingIsRefusedWithAMessage) {
    // These give the factors 0 and -0.5. Neither leaves a usable drawing, so the control must not
    // be called at all.
    for (const char* reduce : {"100", "150"}) {
        control.calls.clear();
        dialog.exchange(typed({{&WinMarkFields::reduce, reduce}}));
        dialog.reduce();
        EXPECT_TRUE(control.calls.empty());
    }
    // Enlarging by -100% also comes to the factor 0, so both buttons need the check.
    dialog.exchange(typed({{&WinMarkFields::enlarge, "-100"}}));
    dialog.enlarge();
    EXPECT_TRUE(control.calls.empty());
    // The control refuses one that would overflow its numbers.
    control.scaleAnswer = 0;
    dialog.exchange(typed({{&WinMarkFields::enlarge, "2000000000"}}));
    dialog.enlarge();
    // No "repaint" follows, unlike after a scale the control accepts.
    EXPECT_EQ(control.sequence(), "scale");
    // Two refused reductions, one refused enlargement, and the one the control itself turned down;
    // index 2 below is therefore the first enlargement.
    ASSERT_EQ(prompts.shown.size(), 4u);
    EXPECT_EQ(prompts.shown[0].text.rfind("Reduzir 100%", 0), 0u) << prompts.shown[0].text;
    EXPECT_EQ(prompts.shown[2].text.rfind("Aumentar -100%", 0), 0u) << prompts.shown[2].text;
}

TEST_F(WinMarkTest, SaveAllSavesEveryLayerIntoTheChosenFolderByTitleAndNumber) {
    source.layers.push_back(twoContoursThreeRasters());
    source.layers.push_back(std::make_unique<Layer>());
    prompts.folderAnswer = "/jobs/out";
    EXPECT_EQ(dialog.saveAllSlices(), 3);
    EXPECT_EQ(prompts.folderQuestions, 1);
    // The layers come from forEachPlannedLayer, not from stepping the view, which is why the view
    // can stay put.
    EXPECT_EQ(source.planned, 3);
    const auto saves = control.all("save");
    ASSERT_EQ(saves.size(), 3u);
    // Folder, title, a blank, the number counted from 1, then the extension.
    EXPECT_EQ(saves[0]->name, "/jobs/out/part 1.mkh");
    EXPECT_EQ(saves[1]->name, "/jobs/out/part 2.mkh");
    EXPECT_EQ(saves[2]->name, "/jobs/out/part 3.mkh");
    // Each layer is imported whole, then saved; the empty one as an empty drawing.
    const std::string layer = "clear add refresh property add refresh property add refresh "
                              "property add refresh property end repaint save";
    // The empty layer has no "add" but still goes through clear, end and save; without its clear,
    // the file would repeat the layer before it.
    EXPECT_EQ(control.sequence(), layer + " " + layer + " clear end repaint save");
    EXPECT_TRUE(prompts.shown.empty());
    // The viewed layer stays.
    EXPECT_EQ(source.viewed, 0);
    EXPECT_TRUE(source.moves.empty());
}

TEST_F(WinMarkTest, SaveAllStopsAtAFileThatCannotBeWrittenAndSaysSo) {
    source.layers.push_back(twoContoursThreeRasters());
    source.layers.push_back(twoContoursThreeRasters());
    prompts.folderAnswer = "/jobs";
    // The second save fails. The third answer would be a success, but it must stay unused because
    // saving ends at the failure.
    control.saveAnswers = {1, 0, 1};
    control.problem = "/jobs/part 2.mkh: Permission denied";
    // The result counts the files written before the failure, here just the first.
    EXPECT_EQ(dialog.saveAllSlices(), 1);
    EXPECT_EQ(control.all("save").size(), 2u);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text,
              messages::drawingNotSaved("/jobs/part 2.mkh", control.problem).text);
    EXPECT_NE(prompts.shown[0].text.find("Permission denied"), std::string::npos);
    // A cancelled folder choice saves nothing.
    control.calls.clear();
    // An empty optional is the cancelled choice; the 0 returned for it is not accompanied by any
    // call to the control.
    prompts.folderAnswer.reset();
    EXPECT_EQ(dialog.saveAllSlices(), 0);
    EXPECT_TRUE(control.calls.empty());
}

TEST_F(WinMarkTest, SaveOneAddsTheExtensionAndReportsAFailure) {
    prompts.saveAnswer = "/jobs/slice";
    dialog.saveImportedSlice();
    // The extension is already there and must not be added a second time.
    prompts.saveAnswer = "/jobs/slice.mkh";
    dialog.saveImportedSlice();
    // One failing answer for the third save. The path is still set from before, since the prompts
    // repeat their answer.
    control.saveAnswers = {0};
    dialog.saveImportedSlice();
    const auto saves = control.all("save");
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(saves[0]->name, "/jobs/slice.mkh");
    EXPECT_EQ(saves[1]->name, "/jobs/slice.mkh");
    ASSERT_EQ(prompts.shown.size(), 1u);
    // With the choice cancelled, the number of saves below has to stay at 3.
    prompts.saveAnswer.reset();
    dialog.saveImportedSlice();
    EXPECT_EQ(control.all("save").size(), 3u);
}

TEST_F(WinMarkLang, OpenShowsTheFileOrSaysItCannotBeOpened) {
    // openAnswer is still empty, so this first press is a cancelled choice and must not reach the
    // control.
    dialog.openMarkingFile();
    EXPECT_TRUE(control.calls.empty());
    prompts.openAnswer = "/jobs/a.mkh";
    dialog.openMarkingFile();
    EXPECT_EQ(control.sequence(), "open refresh repaint");
    control.calls.clear();
    control.openAnswer = false;
    dialog.openMarkingFile();
    // A failed open ends there: no refresh and no repaint follow.
    EXPECT_EQ(control.sequence(), "open");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Drawing file /jobs/a.mkh cannot be opened.");
    EXPECT_EQ(prompts.shown[0].caption, "VEK");
}

TEST_F(WinMarkTest, MarkOnlyWhenReadyAndResetsItsProperty) {
    control.readyAnswer = 0;
    dialog.mark();
    // When the head is not ready, neither the mark nor the property reset is sent.
    EXPECT_EQ(control.sequence(), "ready");
    control.calls.clear();
    control.readyAnswer = 1;
    dialog.mark();
    EXPECT_EQ(control.sequence(), "ready mark property1");
    // Index 2 is the property1 call, after ready and mark; the value it sets is 0.
    EXPECT_EQ(control.calls[2].numbers, std::vector<double>{0});
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(WinMarkLang, AFailedMarkShowsTheTextOfItsCode) {
    const std::pair<std::int32_t, const char*> codes[] = {
        {1, "No Response From Head"},    {2, "Line Speed Too Fast To Finish"},
        {3, "Fiber Link Overrun"},       {4, "Line Speed Too Fast - Missed Start"},
        {5, "Encoder Continuity Error"}, {6, "Marking Head Not Ready"},
        {7, "Bad End Of Mark Response"}, {8, "Marking Head Not Powered Up"},
        {9, "Invalid Drawing"},          {0, "Unknown Error"},
        {10, "Unknown Error"},           {-3, "Unknown Error"},
    };
    // A 0 from mark() means failure and makes the dialog ask for the error code.
    control.markAnswer = 0;
    // Codes 1 to 9 have their own texts; 0, 10 and -3 lie outside that range and share the
    // fallback.
    for (const auto& [code, text] : codes) {
        SCOPED_TRACE(code);
        control.calls.clear();
        prompts.shown.clear();
        control.errorCode = code;
        dialog.mark();
        // The property is reset after a failed mark too, and the code is fetched after that reset.
        EXPECT_EQ(control.sequence(), "ready mark property1 error");
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, std::string("Error: ") + text);
    }
}

TEST_F(WinMarkTest, TheReachedFlagIsSetByShowingExchangingAndEveryButton) {
    using Press = void (*)(WinMark&);
    // Lambdas without captures convert to plain function pointers, so buttons with different
    // return types fit one table; the casts to void drop results that do not matter here.
    const Press presses[] = {
        [](WinMark& d) { d.shown(); },
        [](WinMark& d) { d.exchange({}); },
        [](WinMark& d) { (void)d.importCurrentSlice(); },
        [](WinMark& d) { d.importNextSlice(); },
        [](WinMark& d) { d.importPreviousSlice(); },
        [](WinMark& d) { d.openMarkingFile(); },
        [](WinMark& d) { d.saveImportedSlice(); },
        [](WinMark& d) { (void)d.saveAllSlices(); },
        [](WinMark& d) { d.reduce(); },
        [](WinMark& d) { d.enlarge(); },
        [](WinMark& d) { d.rotate(); },
        [](WinMark& d) { d.mark(); },
    };
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        SCOPED_TRACE(i);
        // A new dialog for each press, so the flag starts unset and a press cannot pass on the
        // strength of an earlier one. The prompts have no answers, so opening and saving are
        // cancelled here and must set the flag all the same.
        WinMark fresh(&source, control, prompts);
        EXPECT_FALSE(fresh.reached());
        presses[i](fresh);
        EXPECT_TRUE(fresh.reached());
    }
}

} // namespace
} // namespace vek

namespace vek {
namespace {

TEST(MarkingMessagesLang, OurOwnTextsFollowTheLanguage) {
    const bool en = language() == BuildLanguage::English;
    // With an empty problem text the message is the sentence alone, with no line break after it.
    EXPECT_EQ(messages::drawingNotSaved("/j/a.mkh", "").text,
              en ? "Marking file /j/a.mkh could not be saved."
                 : "O arquivo de marcação /j/a.mkh não pôde ser salvo.");
    // The label is passed in and appears unchanged in both languages; only the sentence around it
    // is translated.
    EXPECT_EQ(messages::markingValueNotBetween("Potência:", 140, 0, 100).text,
              en ? "Potência: the value 140 is not between 0 and 100."
                 : "Potência: o valor 140 não está entre 0 e 100.");
    // This sentence stays English in both builds, and a problem text that is not empty goes on a
    // line of its own below it.
    EXPECT_EQ(messages::drawingNotOpened("/j/a.mkh", "/j/a.mkh: line 2: incomplete record").text,
              "Drawing file /j/a.mkh cannot be opened.\n/j/a.mkh: line 2: incomplete record");
}

} // namespace
} // namespace vek
