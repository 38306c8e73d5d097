/*
 * Checks how a planned job is saved as a VEK text file and read back through ProcessController.
 * Helpers build the expected bytes in Portuguese and English; the writer's output is compared with
 * them, and edited copies are fed to the reader. A file holds the kind, shrinkage, rotation and
 * one row of settings per layer, but no tool paths, so a filled job comes back as Sliced. The
 * reader has to accept either language whatever the build, and a refused file has to leave the
 * open process as it was.
 */
#include "FakeUserInterface.hpp"
#include "app/ProcessController.hpp"
#include "app/ProcessFileReader.hpp"
#include "app/ProcessFileWriter.hpp"
#include "base/Language.hpp"
#include "base/Messages.hpp"
#include "support/ProcessFingerprint.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::FakeUserInterface;

// Radians in one degree. LayerParams takes and returns its angles in radians, while the file holds
// degrees.
constexpr float DEG = 3.1415927f / 180.0f;

// The line of hyphens above the rows; the reader expects it to be followed at once by "$" and the
// number of rows.
const std::string HYPHENS(116, '-');

// The file of a 10 x 10 x 1 mm box planned for FDM with the defaults: three layers of
// 0.254 mm, contour and raster 0.508 mm, gap 0, base 45 degrees, the layers turning by 90.
std::string threeLayerRows() {
    // The eighth column is the angle of the layer itself, base + (number - 1) x increment: 45,
    // then 45 + 90 = 135, then 45 + 2 x 90 = 225. Base and increment follow it and are the same in
    // each row.
    return "1\t0.508\t0.508\t0.254\t0.000\t1\t0.00\t45.00\t45.00\t90.00\t0\t0\t0\t0\t0\r\n"
           "2\t0.508\t0.508\t0.254\t0.000\t1\t0.00\t135.00\t45.00\t90.00\t0\t0\t0\t0\t0\r\n"
           "3\t0.508\t0.508\t0.254\t0.000\t1\t0.00\t225.00\t45.00\t90.00\t0\t0\t0\t0\t0\r\n";
}

// Latin-1: ê E7 ç, ã E3, â E2, ó F3.
std::string portugueseFile(const std::string& type, const std::string& rows, int count) {
    return "Portugu\xEAs\r\n"
           "---------------------- Arquivo VEK : ----------------------\r\n"
           "\r\n"
           "processo:\r\n"
           "tipo\t" +
           type +
           "\r\n"
           "\r\n"
           "coeficiente de contra\xE7\xE3o:\r\n"
           "x\t1.007\r\n"
           "y\t1.007\r\n"
           "z\t1\r\n"
           "\r\n"
           "rota\xE7\xE3o atual:\r\n"
           "x\t0\r\n"
           "y\t0\r\n"
           "z\t0\r\n"
           "\r\n"
           "par\xE2metros do s\xF3lido:\r\n"
           "camada\toffset\traster\tlayer\tgap\tcont\tang_stl\t\xE2ngulo\ta_base\ta_incr\t"
           "zigzag\tvolta\tvel_var\tvel_pos\ttempo_paragem\r\n" +
           HYPHENS + "$" + std::to_string(count) + "\r\n" + rows +
           "\r\n"
           "---------------------------- fim do arquivo ----------------------";
}

// Has the same lines in the same order as the Portuguese text, so a line number means the same in
// both. Only the words differ; the type names and the numbers do not.
std::string englishFile(const std::string& type, const std::string& rows, int count) {
    return "English\r\n"
           "---------------------- VEK File : ----------------------\r\n"
           "\r\n"
           "process:\r\n"
           "type\t" +
           type +
           "\r\n"
           "\r\n"
           "shrinkage factor:\r\n"
           "x\t1.007\r\n"
           "y\t1.007\r\n"
           "z\t1\r\n"
           "\r\n"
           "current rotation:\r\n"
           "x\t0\r\n"
           "y\t0\r\n"
           "z\t0\r\n"
           "\r\n"
           "solid parameters:\r\n"
           "layer\toffset\traster\tthickns\tgap\tcont\tstl_ang\tangle\ta_base\ta_incr\t"
           "zigzag\tch_dir\tscan_sp\tpos_sp\tdelay\r\n" +
           HYPHENS + "$" + std::to_string(count) + "\r\n" + rows +
           "\r\n"
           "---------------------------- end of file ----------------------";
}

// What the writer should produce, as it writes in the language of the build. Tests of the reader
// call the two functions above directly, since it takes both.
std::string fileOfTheLanguage(const std::string& type, const std::string& rows, int count) {
    return language() == BuildLanguage::English ? englishFile(type, rows, count)
                                                : portugueseFile(type, rows, count);
}

class ProcessFileTest : public ::testing::Test {
  protected:
    // 1 mm high, so the default thickness gives three layers, at 0.254, 0.508 and 0.762; a fourth
    // would lie at 1.016, above the top. A test that needs another size writes over this file
    // before it opens it.
    void SetUp() override { test::writeBoxStl(box, 0, 0, 0, 10, 10, 1); }

    // Leaves a filled job with three layers. The assertions end only this helper, not the test
    // that calls it.
    void planBox(ProcessKind kind = ProcessKind::Fdm) {
        c.selectKind(kind);
        ASSERT_TRUE(c.openStlFile(box.string()).isDone());
        ASSERT_TRUE(c.complete().isDone());
        ASSERT_EQ(c.solid()->layers.count(), 3);
    }

    // Goes through a real file, so the controller takes the same path as for a user's file. Each
    // call replaces job.vek, whose name the refusals have to mention.
    Outcome readBytes(const std::string& bytes) {
        test::writeFile(vek, bytes);
        return c.readProcessFile(vek.string());
    }

    // The pointers lead into the open solid's own list, so they have to be fetched again after a
    // read or a close.
    std::vector<const Layer*> layers() const {
        std::vector<const Layer*> out;
        for (const Layer& l : std::as_const(c).solid()->layers)
            out.push_back(&l);
        return out;
    }

    test::TempDir dir;
    std::filesystem::path box = dir.file("box.stl");
    std::filesystem::path vek = dir.file("job.vek");
    FakeUserInterface ui;
    ProcessController c{ui};
};

// Row 2 holds the fifteen fields of layer 2, line 19 the 116 hyphens, "$" and the count;
// every other line is the fixed layout of the language in force.
TEST_F(ProcessFileTest, WritesTheThreeLayerFdmJobByteForByteLang) {
    planBox();
    ASSERT_TRUE(c.writeProcessFile(vek.string()).isDone());
    // Compares the whole file, line ends and the missing final line break included, so a change in
    // one character of the layout shows up here.
    EXPECT_EQ(test::readFile(vek), fileOfTheLanguage("FDM", threeLayerRows(), 3));
    EXPECT_TRUE(ui.saidText(messages::processFileSaved().text));
}

TEST_F(ProcessFileTest, RowsOfOtherKindsAndSettings) {
    LayerParams bio;
    bio.setLayerNumber(1);
    bio.setLayerThickness(0.254f);
    bio.setContourWidth(0.508f);
    bio.setRasterWidth(0.508f);
    bio.setBaseAngle(45 * DEG);
    bio.setAngleIncrement(90 * DEG);
    bio.setScanSpeed(5);
    bio.setPositioningSpeed(10);
    bio.setDwellTime(100);
    bio.setZigzag(false);
    EXPECT_EQ(processFileRow(bio),
              "1\t0.508\t0.508\t0.254\t0.000\t1\t0.00\t45.00\t45.00\t90.00\t0\t0\t5\t10\t100");
    // Starts as a copy of bio, so the columns not set below keep their values. The angle comes to
    // 45 + 6 x 180 = 1125 degrees and is written as 45.00, with the three full turns taken off.
    // The stored increment of 90 gives way to 180 because the direction alternates.
    LayerParams sls = bio;
    sls.setLayerNumber(7);
    sls.setMakeContour(false);
    sls.setZigzag(true);
    sls.setAlternateDirection(true);
    sls.setRasterGap(-0.05f);
    sls.setSurfaceAngle(30 * DEG);
    // The increment of "volta" is 180 degrees: layer 7 turns by 6 x 180 from 45.
    EXPECT_EQ(processFileRow(sls),
              "7\t0.508\t0.508\t0.254\t-0.050\t0\t30.00\t45.00\t45.00\t180.00\t1\t1\t5\t10\t100");
}

TEST_F(ProcessFileTest, FabAtHomeAndKavonWriteNoTypeAndReadBackKeepingTheKind) {
    // For these two kinds the type field is empty. Without a type the reader has nothing to choose
    // a kind by, so it keeps the one in force.
    for (ProcessKind kind : {ProcessKind::FabAtHome, ProcessKind::Kavon}) {
        SCOPED_TRACE(static_cast<int>(kind));
        planBox(kind);
        ASSERT_TRUE(c.writeProcessFile(vek.string()).isDone());
        const std::string bytes = test::readFile(vek);
        EXPECT_NE(
            bytes.find(language() == BuildLanguage::English ? "\r\ntype\t\r\n" : "\r\ntipo\t\r\n"),
            std::string::npos);
        // A marker no real title would match: if the reader set the title at all, even to the same
        // kind, the check below would fail.
        ui.title = "unchanged";
        ASSERT_TRUE(c.readProcessFile(vek.string()).isDone());
        EXPECT_EQ(c.status().kind, kind);
        EXPECT_EQ(ui.title, "unchanged");
        EXPECT_EQ(c.solid()->layers.count(), 3);
        // Reading has left the state at Sliced, so closing asks nothing, and the next kind starts
        // with no open process.
        c.closeProcess();
    }
}

// Read back, each layer's record takes its stored layer angle as its base and the increment
// of "volta" (0), so every layer keeps its angle; the solid's record takes the last row's
// base angle.
TEST_F(ProcessFileTest, ReadingBackKeepsEveryLayerAngle) {
    planBox();
    ASSERT_TRUE(c.writeProcessFile(vek.string()).isDone());
    ASSERT_TRUE(c.readProcessFile(vek.string()).isDone());
    EXPECT_EQ(c.status().state, ProcessState::Sliced);
    const std::vector<const Layer*> l = layers();
    ASSERT_EQ(l.size(), 3u);
    const float bases[] = {45, 135, 225};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Angles go through text with two decimals and back to radians in float, so they are
        // compared with a small tolerance.
        EXPECT_NEAR(l[i]->params.baseAngle() / DEG, bases[i], 1e-4);
        EXPECT_NEAR(l[i]->params.layerAngle() / DEG, bases[i], 1e-4);
        EXPECT_EQ(l[i]->params.angleIncrement(), 0.0f);
        EXPECT_EQ(l[i]->params.layerNumber(), i + 1);
        EXPECT_TRUE(l[i]->params.continuousRaster());
        EXPECT_FLOAT_EQ(l[i]->params.layerThickness(), 0.254f);
    }
    EXPECT_NEAR(c.solid()->params.baseAngle() / DEG, 45, 1e-4);
    EXPECT_EQ(c.solid()->params.layerNumber(), 3);
    // The view starts again at the first layer of the new list; a view kept from before the read
    // would point to a layer that was replaced.
    EXPECT_EQ(c.currentLayer(), l[0]);
    EXPECT_EQ(ui.title, "VEK - " + std::string(tr("Módulo FDM - ", "FDM Module - ")) + "box.stl");
}

// Either build reads either layout; the type sets the kind, the window title (Bioextruder
// with its lower-case e) and the raster linking of every record.
TEST_F(ProcessFileTest, ReadsBothLanguagesAndSetsKindAndTitleLang) {
    planBox();
    struct Case {
        std::string type;
        ProcessKind kind;
        bool continuous;
        std::string titlePt, titleEn;
    };
    // The order makes each entry a change of kind, from the FDM of planBox() through the others
    // and back to FDM, so a reader that left the old kind in place would fail on every one.
    const Case cases[] = {
        {"SLS-WinMark", ProcessKind::SlsWinMark, false, "VEK - Módulo SLS WinMark - ",
         "VEK - SLS WinMark Module - "},
        {"Bioextruder", ProcessKind::Bioextruder, true, "VEK - Módulo Bioextruder - ",
         "VEK - Bioextruder Module - "},
        {"SLS-HPGL", ProcessKind::SlsHpgl, false, "VEK - Módulo SLS HPGL - ",
         "VEK - SLS HPGL Module - "},
        {"FDM", ProcessKind::Fdm, true, "VEK - Módulo FDM - ", "VEK - FDM Module - "},
    };
    for (const Case& k : cases)
        for (bool english : {false, true}) {
            SCOPED_TRACE(k.type + (english ? " en" : " pt"));
            const std::string bytes = english ? englishFile(k.type, threeLayerRows(), 3)
                                              : portugueseFile(k.type, threeLayerRows(), 3);
            ASSERT_TRUE(readBytes(bytes).isDone());
            EXPECT_EQ(c.status().kind, k.kind);
            // The title follows the language of the build and not that of the file, so both files
            // of a pair lead to the same title.
            EXPECT_EQ(ui.title, std::string(tr(k.titlePt, k.titleEn)) + "box.stl");
            for (const Layer* l : layers())
                EXPECT_EQ(l->params.continuousRaster(), k.continuous);
        }
}

TEST_F(ProcessFileTest, ReadsUtf8AndLineFeedsAndLooseWhiteSpace) {
    planBox();
    std::string bytes = portugueseFile("FDM", threeLayerRows(), 3);
    // The same text as UTF-8 with LF ends and spaces for tabs.
    std::string loose;
    for (char ch : bytes) {
        // Where char is signed, a byte such as EA is negative and would not pass the test for 0x80
        // or above, nor shift as intended; hence the cast.
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '\r') continue;
        if (ch == '\t') {
            loose += "   ";
        } else if (u >= 0x80) {
            // Every Latin-1 character from 80 up becomes two bytes in UTF-8, the top two bits in
            // the first and the lower six in the second. For EA: EA >> 6 = 3 gives C3, EA & 3F =
            // 2A gives AA, so the letter is written C3 AA.
            loose.push_back(static_cast<char>(0xC0 | (u >> 6)));
            loose.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            loose.push_back(ch);
        }
    }
    ASSERT_TRUE(readBytes(loose).isDone());
    EXPECT_EQ(c.solid()->layers.count(), 3);
}

// Stored layers that end below the top: the rest of the part is sliced with the kind's
// new-layer records (FDM: base 45 degrees, no increment).
TEST_F(ProcessFileTest, LayersEndingBelowTheTopAreCompletedByTheKind) {
    // Twice the usual height. planBox() cannot be used here, because it insists on three layers.
    test::writeBoxStl(box, 0, 0, 0, 10, 10, 2);
    c.selectKind(ProcessKind::Fdm);
    ASSERT_TRUE(c.openStlFile(box.string()).isDone());
    const std::string rows =
        "1\t0.508\t0.508\t0.500\t0.000\t1\t0.00\t10.00\t10.00\t0.00\t0\t0\t0\t0\t0\r\n";
    ASSERT_TRUE(readBytes(portugueseFile("FDM", rows, 1)).isDone());
    const std::vector<const Layer*> l = layers();
    // 0.5, then 0.254 steps up to 2 (a layer exactly at the top is kept): 0.5 + 5 x 0.254.
    ASSERT_EQ(l.size(), 6u);
    EXPECT_FLOAT_EQ(l[0]->z, 0.5f);
    EXPECT_NEAR(l[0]->params.layerAngle() / DEG, 10, 1e-4);
    // The layers added after the stored one lie at 0.754, 1.008, 1.262, 1.516 and 1.770; the next
    // would be at 2.024, above the top. They take the thickness and angle of the kind and not the
    // 0.5 mm and 10 degrees of the row.
    for (std::size_t i = 1; i < l.size(); ++i) {
        EXPECT_FLOAT_EQ(l[i]->params.layerThickness(), 0.254f);
        EXPECT_NEAR(l[i]->params.layerAngle() / DEG, 45, 1e-4);
    }
}

TEST_F(ProcessFileTest, StoredShrinkageAndRotationAreApplied) {
    test::writeBoxStl(box, 0, 0, 0, 20, 10, 1);
    planBox();
    std::string bytes = portugueseFile("FDM", threeLayerRows(), 3);
    // Only the first match is replaced, which is the shrinkage in x. In the next line the text up
    // to "par" pins the match to the last line of the rotation block, and the length of 3 limits
    // the change to its letter, tab and digit.
    bytes.replace(bytes.find("x\t1.007"), 7, "x\t1.5");
    bytes.replace(bytes.find("z\t0\r\n\r\npar"), 3, "z\t90");
    ASSERT_TRUE(readBytes(bytes).isDone());
    const Solid& s = *c.solid();
    EXPECT_EQ(s.shrinkX, 1.5f);
    EXPECT_EQ(s.rotation[2], 90.0f);
    EXPECT_FALSE(s.undoRotationAvailable);
    // Turned by 90 about Z at its nominal proportions (20 along Y, 10 along X), then scaled
    // by 1.5 and 1.007.
    EXPECT_NEAR(s.box.maxX - s.box.minX, 15.0f, 1e-3);
    EXPECT_NEAR(s.box.maxY - s.box.minY, 20.14f, 1e-3);
}

// Every malformed file is refused with a message naming the file and the line, and the
// open process (filled, FDM) is exactly as it was.
TEST_F(ProcessFileTest, MalformedFilesAreRefusedAndChangeNothing) {
    planBox();
    // Moves the view to layer 2 and fills it, so the process to be kept differs from what
    // complete() leaves.
    c.showLayerAbove();
    const std::string good = portugueseFile("FDM", threeLayerRows(), 3);
    // Returns a copy of the good file with the first match replaced. A text not found fails the
    // test instead of passing the good file on. EXPECT_NE is used because an ASSERT cannot stand
    // in a function that returns a value.
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string b = good;
        const std::size_t at = b.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) b.replace(at, from.size(), to);
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int line; // 0: the message names no line
    };
    const Case cases[] = {
        {"empty", "", 1},
        {"binary", std::string("\x00\x01\x02solid", 8), 1},
        {"first word", with("Portugu\xEAs", "Espa\xF1ol"), 1},
        {"title line", with("Arquivo VEK :", "Arquivo XYZ :"), 2},
        {"unknown type", with("tipo\tFDM", "tipo\tLaser"), 5},
        {"type and more", with("tipo\tFDM", "tipo\tFDM extra"), 5},
        {"decimal comma", with("x\t1.007", "x\t1,007"), 8},
        {"nan shrinkage", with("y\t1.007", "y\tnan"), 9},
        {"zero shrinkage", with("z\t1\r", "z\t0\r"), 10},
        {"negative shrinkage", with("x\t1.007", "x\t-1"), 8},
        {"infinite rotation", with("x\t0\r", "x\tinf\r"), 13},
        {"rotation out of float range", with("y\t0\r", "y\t1e50\r"), 14},
        {"axis letter", with("y\t0\r", "q\t0\r"), 14},
        {"column header", with("tempo_paragem", "tempo"), 18},
        {"count negative", with("$3", "$-3"), 19},
        {"count not a number", with("$3", "$three"), 19},
        {"count without dollar", with(HYPHENS + "$3", HYPHENS + "3"), 19},
        {"count huge", with("$3", "$99999999999999999999"), 19},
        {"count beyond the rows", with("$3", "$4000000"), 19},
        {"count above rows present", with("$3", "$4"), 24},
        {"fewer rows than count", with("$3", "$5"), 24},
        {"more rows than count", with("$3", "$2"), 22},
        {"row ends early", with("\t0\t0\t0\t0\r\n3", "\t0\t0\t0\r\n3"), 21},
        {"zero thickness",
         with("0.508\t0.254\t0.000\t1\t0.00\t135", "0.508\t0.000\t0.000\t1\t0.00\t135"), 21},
        {"negative thickness", with("0.254", "-0.254"), 20},
        {"nan thickness", with("0.254", "nan"), 20},
        {"negative width", with("1\t0.508", "1\t-0.508"), 20},
        {"decimal comma in a row", with("1\t0.508", "1\t0,508"), 20},
        {"flag not 0 or 1", with("\t1\t0.00\t45.00", "\t7\t0.00\t45.00"), 20},
        {"negative speed", with("90.00\t0\t0\t0\t0\t0\r\n2", "90.00\t0\t0\t-5\t0\t0\r\n2"), 20},
        {"layer number not whole", with("\r\n2\t0.508", "\r\n2.5\t0.508"), 21},
        {"truncated before the rows", good.substr(0, good.find(HYPHENS)), 19},
        {"truncated in the rows", good.substr(0, good.find("\r\n3\t") + 2), 22},
        {"no end marker", good.substr(0, good.rfind("\r\n\r\n") + 4), 24},
        {"thickness too small for the part", with("0.254", "0.000001"), 0},
    };
    // Taken once, before the loop: every case is compared with the same starting point, so damage
    // done by one file cannot become the standard for the next.
    const std::string before = test::processFingerprint(c);
    const std::string title = ui.title;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui.messages.clear();
        const Outcome read = readBytes(k.bytes);
        EXPECT_TRUE(read.isRefused());
        ASSERT_FALSE(ui.messages.empty());
        const std::string& said = ui.messages.back().text;
        if (k.line > 0) {
            EXPECT_NE(said.find("job.vek"), std::string::npos) << said;
            EXPECT_NE(said.find(std::string(tr("linha ", "line ")) + std::to_string(k.line) + ":"),
                      std::string::npos)
                << said;
        }
        EXPECT_EQ(test::processFingerprint(c), before);
        EXPECT_EQ(ui.title, title);
        EXPECT_EQ(ui.waitDepth, 0);
    }
}

TEST_F(ProcessFileTest, MissingFileFolderAndEndlessFilesAreRefused) {
    planBox();
    const std::string before = test::processFingerprint(c);
    // 200000 short lines, none of which fits the layout. The reader must give up with a refusal
    // and not keep the open process waiting on it.
    std::string endless;
    for (int i = 0; i < 200000; ++i)
        endless += "1\r\n";
    EXPECT_TRUE(readBytes(endless).isRefused());
    EXPECT_EQ(test::processFingerprint(c), before);
    for (const std::filesystem::path& p : {dir.file("none.vek"), dir.path()}) {
        const Outcome read = c.readProcessFile(p.string());
        EXPECT_TRUE(read.isRefused());
        EXPECT_EQ(test::processFingerprint(c), before);
    }
}

// A save that cannot write keeps the old file and says so; the success text is not shown.
TEST_F(ProcessFileTest, FailedSaveKeepsTheOldFile) {
    planBox();
    test::writeFile(vek, "old");
    ASSERT_TRUE(c.writeProcessFile(vek.string()).isDone());
    EXPECT_NE(test::readFile(vek), "old");
    ui.messages.clear();
    // The path of a folder cannot be written as a file, so this save has to fail. The messages
    // were cleared before it because the first save has shown the success text.
    const Outcome folder = c.writeProcessFile(dir.path().string());
    EXPECT_TRUE(folder.isRefused());
    EXPECT_FALSE(ui.saidText(messages::processFileSaved().text));
}

TEST_F(ProcessFileTest, SaveAndOpenCommandsAskAsTheMenuDoes) {
    planBox();
    // The name has no extension; the file checked below is asked.vek, so the default extension was
    // added.
    ui.saveAnswer = (dir.path() / "asked").string();
    ASSERT_TRUE(c.saveProcessFile().isDone());
    ASSERT_EQ(ui.saveChoices.size(), 1u);
    EXPECT_EQ(ui.saveChoices[0].defaultExtension, "vek");
    EXPECT_EQ(ui.saveChoices[0].filters[0].description, "VEK Files(*.vek)");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "asked.vek"));

    // Past the loaded state, opening first asks whether to close; Cancel ends it.
    ui.okCancelAnswer = MessageAnswer::Cancel;
    EXPECT_EQ(c.openProcessFile().kind(), Outcome::Kind::NothingToDo);
    EXPECT_EQ(ui.messages.back().text, messages::closeCurrentProcess().text);
    EXPECT_TRUE(ui.openChoices.empty());
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    ui.okCancelAnswer = MessageAnswer::Ok;
    ui.openAnswer = (dir.path() / "asked.vek").string();
    ASSERT_TRUE(c.openProcessFile().isDone());
    EXPECT_EQ(c.status().state, ProcessState::Sliced);
}

// Closing a filled process offers to save; Yes saves through the save command.
TEST_F(ProcessFileTest, ClosingAFilledProcessSavesOnYes) {
    planBox();
    // The answers are set before the call because the question and the file name are both asked
    // inside closeProcess(). The file can only be written while the solid is there, so the save
    // has to come before the solid is dropped.
    ui.yesNoAnswer = MessageAnswer::Yes;
    ui.saveAnswer = (dir.path() / "closing.vek").string();
    c.closeProcess();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "closing.vek"));
    EXPECT_EQ(c.solid(), nullptr);
}

} // namespace
} // namespace vek
