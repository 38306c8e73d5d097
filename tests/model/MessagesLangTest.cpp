/*
 * Compares user-visible texts, and some lines written to machine files, with their exact wording
 * in Portuguese and English. The language is fixed once per process, so a single run checks just
 * the column in force, and covering both takes one run with VEK_LANGUAGE set to pt and another
 * with en. The tables therefore carry both wordings side by side, and english() picks the one to
 * compare. A change to any wording, space or line ending in the messages has to be made here as
 * well.
 */
#include "base/Language.hpp"
#include "base/Messages.hpp"
#include "base/ProcessStatus.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vek {
namespace {

// Asks the program for the language in force instead of reading the environment, so the
// expectations follow what the messages really use.
bool english() {
    return language() == BuildLanguage::English;
}

// A text and its caption in both languages, exactly as the user sees them.
struct Expected {
    const char* what;
    // Built when the table is initialised, so it already holds the wording of the language in
    // force; pt and en are the two candidates it is held against.
    Message got;
    const char* pt;
    const char* capPt;
    const char* en;
    const char* capEn;
};

// Text and caption are checked separately, and a failure in either names the row through what.
void expectText(const Expected& e) {
    EXPECT_EQ(e.got.text, english() ? e.en : e.pt) << e.what;
    EXPECT_EQ(e.got.caption, english() ? e.capEn : e.capPt) << e.what;
}

TEST(MessagesLang, TheLanguageInForceIsTheOneTheEnvironmentAsks) {
    const char* env = std::getenv("VEK_LANGUAGE");
    const std::string asked = env != nullptr ? env : "";
    // With the variable unset or holding another value, nothing is asserted about which language
    // was chosen; the checks below still apply to whichever it is.
    if (asked == "en" || asked == "pt") {
        EXPECT_EQ(english(), asked == "en");
    }
    EXPECT_EQ(tr("sim", "yes"), english() ? "yes" : "sim");
    // Fixed once: asking for the other language later changes nothing.
    const BuildLanguage other = english() ? BuildLanguage::Portuguese : BuildLanguage::English;
    // The result tells whether the requested language is the one in force: false for the other
    // one, true when the current one is asked for again.
    EXPECT_FALSE(setLanguage(other));
    EXPECT_TRUE(setLanguage(language()));
}

TEST(MessagesLang, TranslatedTextsCharacterForCharacter) {
    // Spacing counts as content here: the English slicing caption ends in a space and the WinMark
    // texts begin with two. In the first row the coordinates take four decimals, and -0.0f has to
    // come out as 0.0000 with no minus sign. An empty caption means the message has none. The
    // export rows go through one pair of functions, with the process kind selecting the file name
    // inside the sentence.
    const std::vector<Expected> table = {
        {"open contours", messages::openContours(7, -0.0f, 3.25f),
         "Foram encontrados contornos abertos! [Fatia: 7] [x: 0.0000, y: 3.2500]", "Erro",
         "Contours were found open! [Slice: 7] [x: 0.0000, y: 3.2500]", "Error"},
        {"slicing errors", messages::slicingErrors(12), "O fatiamento encontrou erros na fatia 12.",
         "Aviso", "The slicing errors found in slice 12.", "Warning "},
        {"undo rotation", messages::undoRotationImpossible(), "Não é possível voltar a rotação", "",
         "Undo rotation is not possible", ""},
        {"STL not saved", messages::stlNotSaved(), "O arquivo não pode ser salvo", "",
         "File can`t be saved", ""},
        {"STL saved", messages::stlSaved(), "Arquivo salvo", "", "File saved", ""},
        {"file loaded", messages::fileLoaded(), "Arquivo carregado com êxito", "",
         "File successfully loaded", ""},
        {"write problem", messages::writeProblem(), "Problema na escrita do arquivo.", "Erro",
         "Problem in writing the file.", "Error"},
        {"invalid interval", messages::invalidInterval(), "Intervalo inválido", "",
         "Invalid interval", ""},
        {"process file saved", messages::processFileSaved(), "Arquivo salvo com êxito", "",
         "File successfully saved", ""},
        {"close the process", messages::closeCurrentProcess(), "Deseja fechar o processo atual?",
         "Abrir Arquivo VEK", "Do you want to close the current process?", "Open VEK File"},
        {"WinMark missing", messages::winMarkNotFound(),
         "  O VEK não conseguiu encontrar o Winmark. Verifique se o mesmo encontra-se instalado "
         "ou se não está corrompido.",
         "", "  VEK couldn`t find WinMark.", ""},
        {"SML confirmation", messages::exportConfirmation(ProcessKind::Fdm),
         "Clique em OK para criar o arquivo SML.\nIsto poderá levar alguns minutos.", "Aviso",
         "Click OK to generate SML file.\nThis may take several minutes.", "Warning"},
        {"SML success", messages::exportSuccess(ProcessKind::Fdm),
         "Arquivo SML criado com sucesso.", "OK", "SML file successfully created.", "OK"},
        {"HPGL confirmation", messages::exportConfirmation(ProcessKind::SlsHpgl),
         "Clique em OK para criar o arquivo HPGL.\nIsto poderá levar alguns minutos.", "Aviso",
         "Click OK to generate HPGL file.\nThis may take several minutes.", "Warning"},
        {"HPGL success", messages::exportSuccess(ProcessKind::SlsHpgl),
         "Arquivo HPGL criado com sucesso.", "OK", "HPGL file successfully created.", "OK"},
        {"BioExtruder confirmation", messages::exportConfirmation(ProcessKind::Bioextruder),
         "Clique em OK para criar o arquivo BioExtruder.\nIsto poderá levar alguns minutos.",
         "Aviso", "Click OK to generate BioExtruder file.\nThis may take several minutes.",
         "Warning"},
        {"BioExtruder success", messages::exportSuccess(ProcessKind::Bioextruder),
         "Arquivo BioExtruder criado com sucesso.", "OK", "BioExtruder file successfully created.",
         "OK"},
        {"KAVON confirmation", messages::exportConfirmation(ProcessKind::Kavon),
         "Clique em OK para criar o arquivo KAVON.\nIsto poderá levar alguns minutos.", "Aviso",
         "Click OK to generate KAVON file.\nThis may take several minutes.", "Warning"},
        {"KAVON success", messages::exportSuccess(ProcessKind::Kavon),
         "Arquivo Kavon criado com sucesso.", "OK", "Kavon file successfully created.", "OK"},
    };
    for (const Expected& e : table)
        expectText(e);
}

TEST(MessagesLang, UntranslatedTextsAreTheSameInBothLanguages) {
    // Both columns hold the same Portuguese wording, so these rows demand it in an English run
    // too. Translating one of these messages means changing its English column here.
    const std::vector<Expected> table = {
        {"shrinkage not now", messages::shrinkageNotNow(),
         "Não é possível aplicar o coeficiente neste momento", "",
         "Não é possível aplicar o coeficiente neste momento", ""},
        {"save the process?", messages::saveProcessQuestion(),
         "Deseja salvar um arquivo \ncom os parâmetros deste processo \npara utilizar mais tarde?",
         "Salvar?",
         "Deseja salvar um arquivo \ncom os parâmetros deste processo \npara utilizar mais tarde?",
         "Salvar?"},
    };
    for (const Expected& e : table)
        expectText(e);
    // Only the Portuguese wording is pinned; in an English run the text is compared with itself,
    // which leaves the translation free.
    EXPECT_EQ(messages::tooLarge().text,
              english() ? messages::tooLarge().text : "Objeto com tamanho muito gande");
}

TEST(MessagesLang, KindsWithoutAMachineFileHaveNoExportTexts) {
    // These two kinds get an empty text for both the question and the success note, where the four
    // kinds in the table above get a full sentence. A new kind belongs either in that table or in
    // this list.
    for (ProcessKind kind : {ProcessKind::SlsWinMark, ProcessKind::FabAtHome}) {
        EXPECT_TRUE(messages::exportConfirmation(kind).text.empty()) << kindName(kind);
        EXPECT_TRUE(messages::exportSuccess(kind).text.empty()) << kindName(kind);
    }
}

TEST(MessagesLang, SmlTipChangeLinesAndStatusPane) {
    // The code before the semicolon stays the same in both languages, XD129 for main and XD131 for
    // support; only the words after # are translated. The carriage return and line feed are part
    // of the returned line, so a caller must not add its own.
    EXPECT_EQ(messages::tipChangeToMain(),
              english() ? "XD129; #Change beak for main\r\n" : "XD129; #Troca bico para main\r\n");
    EXPECT_EQ(messages::tipChangeToSupport(), english() ? "XD131; #Change beak for support\r\n"
                                                        : "XD131; #Troca bico para suporte\r\n");
    // Heights are shown with three decimals. The sample is consistent with slices of 0.254 mm: 3 ×
    // 0.254 = 0.762 and 39 × 0.254 = 9.906.
    EXPECT_EQ(messages::statusPane(3, 39, 0.762f, 9.906f),
              english() ? "Slice: 3 of 39  Height: 0.762 of 9.906 [mm]"
                        : "Fatia: 3 de 39  Altura: 0.762 de 9.906 [mm]");
}

TEST(MessagesLang, WindowTitlePrefixes) {
    struct Case {
        ProcessKind kind;
        const char* pt;
        const char* en;
    };
    // Each prefix ends in a space, a hyphen and a space, so that whatever is appended to it stands
    // apart from the module name.
    const std::vector<Case> cases = {
        {ProcessKind::Fdm, "VEK - Módulo FDM - ", "VEK - FDM Module - "},
        {ProcessKind::SlsWinMark, "VEK - Módulo SLS WinMark - ", "VEK - SLS WinMark Module - "},
        {ProcessKind::SlsHpgl, "VEK - Módulo SLS HPGL - ", "VEK - SLS HPGL Module - "},
        {ProcessKind::Bioextruder, "VEK - Módulo BioExtruder - ", "VEK - BioExtruder Module - "},
        {ProcessKind::FabAtHome, "VEK - Módulo Fab@home - ", "VEK - Fab@home Module - "},
        {ProcessKind::Kavon, "VEK - Módulo KAVON - ", "VEK - KAVON Module - "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titlePrefix(c.kind), english() ? c.en : c.pt);
}

} // namespace
} // namespace vek
