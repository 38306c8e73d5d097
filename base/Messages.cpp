/*
 * Builds the texts of boxes, the status pane and the tip-change records for loading, slicing,
 * rastering and exporting a part, and for refused input; the functions only return text, and
 * showing or writing it is left to the caller. Fixed wording mostly goes through both(), wording
 * with values through the pattern form of tr, which needs floating-point values turned into text
 * by the formatters first. Each translated text asks language(), so building one before
 * setLanguage() already settles the language of the run.
 */
#include "base/Messages.hpp"

#include "base/Language.hpp"
#include "base/TextFormat.hpp"

namespace vek::messages {

namespace {

// Picks text and caption by the same language. The captions default to empty in both languages; a
// call that passes capPt must pass capEn too, or an English run gets the empty default.
Message both(std::string_view pt, std::string_view en, std::string_view capPt = "",
             std::string_view capEn = "") {
    return {std::string(tr(pt, en)), std::string(tr(capPt, capEn))};
}

} // namespace

Message openContours(int layer, float gapX, float gapY) {
    // A zero never shows a minus sign.
    const auto gap = [](float g) { return text::fixed<4>(g == 0 ? 0.0 : g); };
    // The gaps read the same in both languages, so they are formatted once and appended. Slice 12
    // with gaps 0.05 and -0.0 ends in "[Slice: 12] [x: 0.0500, y: 0.0000]": -0.0 compares equal to
    // 0 and is replaced by a plain 0.0.
    return {tr("Foram encontrados contornos abertos! [Fatia: {}]",
               "Contours were found open! [Slice: {}]", layer) +
                text::format(" [x: {}, y: {}]", gap(gapX), gap(gapY)),
            std::string(tr("Erro", "Error"))};
}

Message slicingErrors(int layer) {
    return {tr("O fatiamento encontrou erros na fatia {}.", "The slicing errors found in slice {}.",
               layer),
            std::string(tr("Aviso", "Warning "))};
}

Message tooLarge() {
    return both("Objeto com tamanho muito gande", "Object too large for the machine table");
}

Message fileLoaded() {
    return both("Arquivo carregado com êxito", "File successfully loaded");
}

Message undoRotationImpossible() {
    return both("Não é possível voltar a rotação", "Undo rotation is not possible");
}

Message stlNotSaved() {
    return both("O arquivo não pode ser salvo", "File can`t be saved");
}

Message stlSaved() {
    return both("Arquivo salvo", "File saved");
}

Message saveProcessQuestion() {
    return {"Deseja salvar um arquivo \ncom os parâmetros deste processo \npara utilizar mais "
            "tarde?",
            "Salvar?"};
}

Message shrinkageNotNow() {
    return {"Não é possível aplicar o coeficiente neste momento", ""};
}

Message writeProblem() {
    return both("Problema na escrita do arquivo.", "Problem in writing the file.", "Erro", "Error");
}

Message invalidInterval() {
    return both("Intervalo inválido", "Invalid interval");
}

Message processFileSaved() {
    return both("Arquivo salvo com êxito", "File successfully saved");
}

Message closeCurrentProcess() {
    return both("Deseja fechar o processo atual?", "Do you want to close the current process?",
                "Abrir Arquivo VEK", "Open VEK File");
}

Message winMarkNotFound() {
    return both("  O VEK não conseguiu encontrar o Winmark. Verifique se o mesmo encontra-se "
                "instalado ou se não está corrompido.",
                "  VEK couldn`t find WinMark.");
}

// Four kinds have export wording; any other takes the default case and gets an empty Message,
// which the caller has to expect. A kind that gains an export needs a case both here and in
// exportSuccess.
Message exportConfirmation(ProcessKind kind) {
    switch (kind) {
    case ProcessKind::Fdm:
        return both("Clique em OK para criar o arquivo SML.\nIsto poderá levar alguns minutos.",
                    "Click OK to generate SML file.\nThis may take several minutes.", "Aviso",
                    "Warning");
    case ProcessKind::SlsHpgl:
        return both("Clique em OK para criar o arquivo HPGL.\nIsto poderá levar alguns minutos.",
                    "Click OK to generate HPGL file.\nThis may take several minutes.", "Aviso",
                    "Warning");
    case ProcessKind::Bioextruder:
        return both(
            "Clique em OK para criar o arquivo BioExtruder.\nIsto poderá levar alguns minutos.",
            "Click OK to generate BioExtruder file.\nThis may take several minutes.", "Aviso",
            "Warning");
    case ProcessKind::Kavon:
        return both("Clique em OK para criar o arquivo KAVON.\nIsto poderá levar alguns minutos.",
                    "Click OK to generate KAVON file.\nThis may take several minutes.", "Aviso",
                    "Warning");
    default:
        return {};
    }
}

// Covers the same four kinds as exportConfirmation, so a kind that was asked about also gets its
// closing message.
Message exportSuccess(ProcessKind kind) {
    switch (kind) {
    case ProcessKind::Fdm:
        return both("Arquivo SML criado com sucesso.", "SML file successfully created.", "OK",
                    "OK");
    case ProcessKind::SlsHpgl:
        return both("Arquivo HPGL criado com sucesso.", "HPGL file successfully created.", "OK",
                    "OK");
    case ProcessKind::Bioextruder:
        return both("Arquivo BioExtruder criado com sucesso.",
                    "BioExtruder file successfully created.", "OK", "OK");
    case ProcessKind::Kavon:
        return both("Arquivo Kavon criado com sucesso.", "Kavon file successfully created.", "OK",
                    "OK");
    default:
        return {};
    }
}

// Only the words after # are translated; "XD131;" must stay the same in both patterns, so that the
// language never changes the part before the remark. The text carries its own CR LF.
std::string tipChangeToSupport() {
    return std::string(
        tr("XD131; #Troca bico para suporte\r\n", "XD131; #Change beak for support\r\n"));
}

// Differs from tipChangeToSupport in the number, 129 against 131, as well as in the remark, so the
// two cannot be swapped.
std::string tipChangeToMain() {
    return std::string(tr("XD129; #Troca bico para main\r\n", "XD129; #Change beak for main\r\n"));
}

// Heights are held at three decimals, so the text keeps its form from layer to layer: layer 5 of
// 40 at 1.27 of 10.16 gives "Slice: 5 of 40  Height: 1.270 of 10.160 [mm]".
std::string statusPane(int layerNumber, int layerCount, float z, float zMax) {
    return tr("Fatia: {} de {}  Altura: {} de {} [mm]", "Slice: {} of {}  Height: {} of {} [mm]",
              layerNumber, layerCount, text::fixed<3>(z), text::fixed<3>(zMax));
}

// The file name stands before the translated part, which plain tr returns as a view and which must
// become a std::string before it can be joined.
Message emptyModel(const std::string& fileName) {
    return {fileName + std::string(tr(": o arquivo não contém nenhuma faceta.",
                                      ": the file holds no facets.")),
            std::string(tr("Aviso", "Warning"))};
}

Message noLayersForSupport() {
    return both("O sólido não tem camadas: não é possível gerar o suporte.",
                "The solid has no layers: support cannot be built.", "Aviso", "Warning");
}

} // namespace vek::messages

#include <cmath>

namespace vek::messages {

Message invalidThickness(float thickness) {
    return {tr("Espessura de camada inválida: {} mm. A espessura deve ser um número positivo e "
               "finito, grande o bastante para fazer a altura avançar; o fatiamento não foi feito.",
               "Invalid layer thickness: {} mm. The thickness must be a positive finite number, "
               "large enough to make the height advance; the slicing was not done.",
               text::shortest(thickness)),
            std::string(tr("Erro", "Error"))};
}

Message invalidSliceHeight() {
    return both("A altura da peça não é um número finito; o fatiamento não foi feito.",
                "The height of the part is not a finite number; the slicing was not done.", "Erro",
                "Error");
}

} // namespace vek::messages

namespace vek::messages {

// Reports a slice that stays in the part without raster, hence a warning with the slice number.
// `spacing` is the raster width plus the gap, so a negative gap can make it zero or less even when
// the width is positive.
Message invalidRasterSpacing(int layer, float spacing) {
    return {tr("Espaçamento de raster inválido na fatia {}: {} mm. A largura do raster mais a "
               "folga deve ser um número positivo; a fatia ficou sem raster.",
               "Invalid raster spacing in slice {}: {} mm. The raster width plus the gap must be "
               "a positive number; the slice has no raster.",
               layer, text::shortest(spacing)),
            std::string(tr("Aviso", "Warning"))};
}

// For a spacing that is positive but too fine, unlike invalidRasterSpacing. The limit of 10000000
// lines is written into both patterns, not passed in, so a changed limit has to be changed in
// both. A width of 200 mm at 0.00001 mm, for example, needs 20000000 lines.
Message rasterSpacingTooSmall(int layer, float spacing) {
    return {tr("Espaçamento de raster pequeno demais na fatia {}: {} mm exigiria mais de 10000000 "
               "linhas; a fatia ficou sem raster.",
               "Raster spacing too small in slice {}: {} mm would need more than 10000000 lines; "
               "the slice has no raster.",
               layer, text::shortest(spacing)),
            std::string(tr("Aviso", "Warning"))};
}

} // namespace vek::messages

namespace vek::messages {

namespace {

// The shortest text that reads back as the value; plain digits over the range of real
// parts (no "1e+07" for a 10 km part).
text::Shortest lengthText(float value) {
    // The size is taken without sign, so negative lengths follow the same rule. 10000000 lies
    // inside the range and is written in plain digits; 0, values below 1e-6, 1e12 and above,
    // infinity and NaN fail the test and take text::shortest.
    const float size = std::fabs(value);
    return size >= 1e-6f && size < 1e12f ? text::shortestPlain(value) : text::shortest(value);
}

} // namespace

// The layer count comes as a double because it may exceed any integer layer number: 10000000 mm in
// layers of 0.001 mm would need 10000000000, beyond 32 bits. fixed<0> prints count and limit
// without decimals. Nothing is compared here; the caller has already found `layers` above `limit`.
Message partTooTall(float height, float thickness, double layers, double limit) {
    return {tr("A peça é alta demais para esta espessura de camada: {} mm de altura em camadas de "
               "{} mm precisaria de {} camadas, mais que o limite de {}; verifique a espessura "
               "e a unidade do modelo (milímetros). O fatiamento não foi feito.",
               "The part is too tall for this layer thickness: {} mm high in layers of {} mm would "
               "need {} layers, more than the limit of {}; check the thickness and the unit of "
               "the model (millimetres). The slicing was not done.",
               lengthText(height), lengthText(thickness), text::fixed<0>(layers),
               text::fixed<0>(limit)),
            std::string(tr("Erro", "Error"))};
}

} // namespace vek::messages

namespace vek::messages {

Message nothingToExport() {
    return both("nada a exportar: a peça não tem camadas",
                "nothing to export: the part has no layers", "Erro", "Error");
}

// Says that nothing was written, so it fits only a check made before the output file is opened;
// opening it for writing could already empty the model.
Message outputIsModel(const std::string& path) {
    return {path + std::string(tr(": o arquivo de saída é o próprio modelo; nada foi escrito.",
                                  ": the output file is the model itself; nothing was written.")),
            std::string(tr("Erro", "Error"))};
}

// A warning, not an error: the part is valid but yields no layer. With 0.1 and 0.254 it reads "The
// part (0.1 mm high) is thinner than one layer (0.254 mm): it has no layers."
Message thinnerThanOneLayer(float height, float thickness) {
    return {tr("A peça ({} mm de altura) é mais fina que uma camada ({} mm): não tem camadas.",
               "The part ({} mm high) is thinner than one layer ({} mm): it has no layers.",
               lengthText(height), lengthText(thickness)),
            std::string(tr("Aviso", "Warning"))};
}

// `count` is a number of layers, not a layer number as in openContours. The "(s)" lets one pattern
// serve for one layer or several.
Message layersWithOpenContours(int count) {
    return {tr("Contornos abertos em {} camada(s).", "Open contours in {} layer(s).", count),
            std::string(tr("Aviso", "Warning"))};
}

} // namespace vek::messages

namespace vek::messages {

Message vctCreated() {
    return both("Arquivo VCT criado com sucesso.", "VCT file successfully created.");
}

Message valdaQuestion() {
    return both("Esta função irá gerar um arquivo de escrita\npara a otimização proposta pelo "
                "VALDA.",
                "This function will write a file\nfor the optimisation proposed by VALDA.", "Aviso",
                "Warning");
}

Message valdaWritten() {
    return both("Arquivo gerado com sucesso.", "File successfully written.", "Aviso", "Warning");
}

Message valdaNotOpened() {
    return both("Arquivo não pôde ser aberto.", "File could not be opened.", "Aviso", "Warning");
}

Message machineOptionsNotKept() {
    return both("As opções de máquina não puderam ser guardadas para a próxima vez.",
                "The machine options could not be kept for the next run.", "Aviso", "Warning");
}

} // namespace vek::messages

namespace vek::messages {

// kindName's result is copied into a std::string so that the translated rest can be appended; the
// name itself is not translated here.
Message noAdaptiveThicknesses(ProcessKind kind) {
    const std::string name(kindName(kind));
    return {name + std::string(tr(": o processo não tem espessuras para o fatiamento adaptativo.",
                                  ": the process has no thicknesses for adaptive slicing.")),
            std::string(tr("Erro", "Error"))};
}

} // namespace vek::messages

namespace vek::messages {

// The field messages put the dialog's label first and use the caption "VEK" in both languages.
// `label` is joined as it comes, so it must already be in the language in force.
Message fieldNotANumber(const std::string& label) {
    return {label + std::string(tr(": digite um número.", ": enter a number.")), "VEK"};
}

Message fieldNotWhole(const std::string& label) {
    return {label + std::string(tr(": digite um número inteiro.", ": enter a whole number.")),
            "VEK"};
}

// The text says "between" for both bounds without telling whether they are themselves allowed;
// `low` and `high` must be the limits the caller really tests.
Message fieldOutOfRange(const std::string& label, double low, double high) {
    return {label + tr(": digite um número entre {} e {}.", ": enter a number between {} and {}.",
                       text::general(low), text::general(high)),
            "VEK"};
}

// Promises that nothing was changed, so the caller must test the value before it stores any field
// of the dialog. The same holds for rasterSpacingRefused and invalidShrinkage.
Message fieldNotPositive(const std::string& label) {
    return {label + std::string(tr(": digite um número maior que zero; nada foi alterado.",
                                   ": enter a number above zero; nothing was changed.")),
            "VEK"};
}

// The dialog's counterpart of invalidRasterSpacing: it names the sum of the two fields instead of
// a slice, since the value is turned down before any slice uses it.
Message rasterSpacingRefused(float spacing) {
    return {tr("Espessura do Raster + Gap = {} mm: o espaçamento do raster deve ser um número "
               "positivo; nada foi alterado.",
               "Raster width + gap = {} mm: the raster spacing must be a positive number; "
               "nothing was changed.",
               text::shortest(spacing)),
            "VEK"};
}

// Takes the typed text, not a parsed number, so input such as "abc" can be quoted back unchanged.
// The result is a bare string; the caller chooses how to present it.
std::string rotationOutOfRange(std::string_view field, std::string_view typed) {
    return tr("{}: \"{}\" não é um ângulo entre -360 e 360 graus.",
              "{}: \"{}\" is not an angle between -360 and 360 degrees.", field, typed);
}

// Quoting the input as typed shows a decimal comma, as in "1,02", which the closing words about
// the decimal point then explain.
std::string shrinkageNotUsable(std::string_view field, std::string_view typed) {
    return tr("{}: \"{}\" não é um coeficiente de contração: deve ser um número finito maior que "
              "zero, com ponto decimal.",
              "{}: \"{}\" is not a shrinkage coefficient: it must be a finite number above zero, "
              "with a decimal point.",
              field, typed);
}

// Shows all three coefficients and does not single out the bad one: 1, 0 and 1.02 read as "(1, 0,
// 1.02)". shrinkageNotUsable is the form for a single typed field.
Message invalidShrinkage(float x, float y, float z) {
    return {tr("Coeficientes de contração inválidos ({}, {}, {}): devem ser números finitos "
               "maiores que zero. Nada foi alterado.",
               "Invalid shrinkage coefficients ({}, {}, {}): they must be finite numbers above "
               "zero. Nothing was changed.",
               text::shortest(x), text::shortest(y), text::shortest(z)),
            std::string(tr("Erro", "Error"))};
}

// Only the caption is translated here; `text` is passed on unchanged and must already be complete
// and in the language in force.
Message processFileRefused(const std::string& text) {
    return {text, std::string(tr("Erro", "Error"))};
}

} // namespace vek::messages
