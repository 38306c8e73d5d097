/*
 * Builds the texts shown to the user, mostly as a Message holding a text and a caption, with tr
 * choosing between Portuguese and English at the time of the call. Fixed texts go through a helper
 * that translates text and caption together; texts with numbers are printed into a local buffer
 * from a translated pattern. Both translations of a pattern must take the same arguments in the
 * same order, since one argument list serves them both. The functions keep no state of their own
 * and return strings that own their characters.
 */
#include "model/Messages.hpp"

#include "model/Language.hpp"

#include <cstdio>

namespace vek::messages {

namespace {

// Text and caption are chosen by separate calls to tr. Leaving out both caption arguments gives an
// empty caption.
Message both(std::string_view pt, std::string_view en, std::string_view capPt = "",
             std::string_view capEn = "") {
    return {std::string(tr(pt, en)), std::string(tr(capPt, capEn))};
}

// The pattern must use exactly one int, as %d. It is copied into a std::string because snprintf
// needs a terminating zero, which a string_view does not promise. A result over 255 bytes is cut,
// not written past the buffer; accented letters take two bytes each in UTF-8.
std::string format(std::string_view pattern, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, std::string(pattern).c_str(), n);
    return buf;
}

} // namespace

// The gap is printed apart and appended, so the translated pattern only has to place the slice
// number. Slice 12 with gaps 0.5 and -0.25 ends in "[Slice: 12] [x: 0.5000, y: -0.2500]".
Message openContours(int layer, float gapX, float gapY) {
    // A zero never shows a minus sign.
    char gap[128];
    // Minus zero compares equal to 0, so the test replaces it with a positive 0.0; other values
    // pass through unchanged.
    std::snprintf(gap, sizeof gap, " [x: %.4f, y: %.4f]", gapX == 0 ? 0.0 : gapX,
                  gapY == 0 ? 0.0 : gapY);
    return {format(tr("Foram encontrados contornos abertos! [Fatia: %d]",
                      "Contours were found open! [Slice: %d]"),
                   layer) +
                gap,
            std::string(tr("Erro", "Error"))};
}

Message slicingErrors(int layer) {
    return {format(tr("O fatiamento encontrou erros na fatia %d.",
                      "The slicing errors found in slice %d."),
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

// Each listed kind names its own output format in the text. Any other kind gets an empty Message,
// so a new kind that needs a confirmation must be given a case here.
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

// The cases match those of exportConfirmation, so a kind added to one normally belongs in the
// other too; a kind without a case gets an empty Message.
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

// This returns a line of text with its own CR LF ending, not a Message. Only the words after the #
// follow the language; the code before it is the same in both and must stay so when the wording
// changes.
std::string tipChangeToSupport() {
    return std::string(
        tr("XD131; #Troca bico para suporte\r\n", "XD131; #Change beak for support\r\n"));
}

std::string tipChangeToMain() {
    return std::string(tr("XD129; #Troca bico para main\r\n", "XD129; #Change beak for main\r\n"));
}

// Layer 3 of 120 at 0.75 of 30 mm gives "Slice: 3 of 120  Height: 0.750 of 30.000 [mm]". The layer
// number is printed as given, so the caller decides whether counting starts at 0 or 1.
std::string statusPane(int layerNumber, int layerCount, float z, float zMax) {
    char buf[160];
    const std::string pattern(tr("Fatia: %d de %d  Altura: %.3f de %.3f [mm]",
                                 "Slice: %d of %d  Height: %.3f of %.3f [mm]"));
    std::snprintf(buf, sizeof buf, pattern.c_str(), layerNumber, layerCount, static_cast<double>(z),
                  static_cast<double>(zMax));
    return buf;
}

// The file name is joined on rather than printed through a pattern, so a % in it is kept as it
// stands and no buffer limits its length.
Message emptyModel(const std::string& fileName) {
    return {fileName + std::string(tr(": o arquivo não contém nenhuma faceta.",
                                      ": the file holds no facets.")),
            std::string(tr("Aviso", "Warning"))};
}

Message noLayersForSupport() {
    return both("O sólido não tem camadas: não é possível gerar o suporte.",
                "The solid has no layers: support cannot be built.", "Aviso", "Warning");
}

Message processFileUnavailable() {
    return both("Esta versão ainda não grava arquivos de processo.",
                "This version cannot save process files yet.", "Aviso", "Warning");
}

} // namespace vek::messages

#include <charconv>
#include <cmath>

namespace vek::messages {

// The value is shown as the shortest text that reads back as the same float: 0.2f appears as 0.2,
// with no padding zeros. Values that are not finite also have a text form, so they can be reported
// here.
Message invalidThickness(float thickness) {
    char value[32];
    // A float in this form needs at most 15 characters for sign, nine digits, point and exponent.
    // That leaves room in the 32 bytes for the terminating zero, which to_chars does not write
    // itself.
    const auto res = std::to_chars(value, value + sizeof value, thickness);
    *res.ptr = '\0';
    char buf[320];
    const std::string pattern(
        tr("Espessura de camada inválida: %s mm. A espessura deve ser um número positivo e "
           "finito, grande o bastante para fazer a altura avançar; o fatiamento não foi feito.",
           "Invalid layer thickness: %s mm. The thickness must be a positive finite number, "
           "large enough to make the height advance; the slicing was not done."));
    // The number goes in as ready text through %s; a floating-point conversion in the pattern
    // would choose its own digits.
    std::snprintf(buf, sizeof buf, pattern.c_str(), value);
    return {buf, std::string(tr("Erro", "Error"))};
}

Message invalidSliceHeight() {
    return both("A altura da peça não é um número finito; o fatiamento não foi feito.",
                "The height of the part is not a finite number; the slicing was not done.", "Erro",
                "Error");
}

} // namespace vek::messages

namespace vek::messages {

namespace {

// Fills a pattern that must hold %d for the layer first and %s for the value second, in both
// languages. The value is passed as text, in its shortest form that reads back the same.
std::string layerAndValue(std::string_view pattern, int layer, float value) {
    char number[32];
    // The end given to to_chars is one byte short of the array, which keeps a place for the
    // terminating zero.
    const auto res = std::to_chars(number, number + sizeof number - 1, value);
    *res.ptr = '\0';
    char buf[400];
    std::snprintf(buf, sizeof buf, std::string(pattern).c_str(), layer, number);
    return buf;
}

} // namespace

// The spacing is the sum of raster width and gap, so a negative gap can make it invalid: a width
// of 0.4 with a gap of -0.5 is reported as about -0.1 mm.
Message invalidRasterSpacing(int layer, float spacing) {
    return {layerAndValue(tr("Espaçamento de raster inválido na fatia %d: %s mm. A largura do "
                             "raster mais a folga deve ser um número positivo; a fatia ficou "
                             "sem raster.",
                             "Invalid raster spacing in slice %d: %s mm. The raster width plus "
                             "the gap must be a positive number; the slice has no raster."),
                          layer, spacing),
            std::string(tr("Aviso", "Warning"))};
}

// The limit of 10000000 lines is written into both translations and is not an argument, so a
// change of the limit has to be made in each text by hand.
Message rasterSpacingTooSmall(int layer, float spacing) {
    return {layerAndValue(tr("Espaçamento de raster pequeno demais na fatia %d: %s mm exigiria "
                             "mais de 10000000 linhas; a fatia ficou sem raster.",
                             "Raster spacing too small in slice %d: %s mm would need more than "
                             "10000000 lines; the slice has no raster."),
                          layer, spacing),
            std::string(tr("Aviso", "Warning"))};
}

} // namespace vek::messages

namespace vek::messages {

namespace {

// The shortest text that reads back as the value; plain digits over the range of real
// parts (no "1e+07" for a 10 km part).
std::string lengthText(float value) {
    char buf[64];
    const float size = std::fabs(value);
    // Zero, infinity and NaN fail this range test and take the general form, as do very small and
    // very large values. Within the range, fixed notation stays short enough for the 64 bytes: at
    // most 12 digits before the point, or a few zeros after it.
    const bool plain = size >= 1e-6f && size < 1e12f;
    const auto res = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, value);
    // The string is built from the two ends of the text, so no terminating zero is needed here.
    return std::string(buf, res.ptr);
}

} // namespace

// The layer count and the limit are doubles, so a count too large for an int can still be shown;
// %.0f prints them without decimals. A height of 3000 mm in layers of 0.001 mm is reported as
// 3000000 layers.
Message partTooTall(float height, float thickness, double layers, double limit) {
    const std::string h = lengthText(height);
    const std::string t = lengthText(thickness);
    char buf[480];
    const std::string pattern(
        tr("A peça é alta demais para esta espessura de camada: %s mm de altura em camadas de "
           "%s mm precisaria de %.0f camadas, mais que o limite de %.0f; verifique a espessura "
           "e a unidade do modelo (milímetros). O fatiamento não foi feito.",
           "The part is too tall for this layer thickness: %s mm high in layers of %s mm would "
           "need %.0f layers, more than the limit of %.0f; check the thickness and the unit of "
           "the model (millimetres). The slicing was not done."));
    // The order is height, thickness, needed layers, limit. A very long count makes snprintf cut
    // the end of the text at 479 bytes.
    std::snprintf(buf, sizeof buf, pattern.c_str(), h.c_str(), t.c_str(), layers, limit);
    return {buf, std::string(tr("Erro", "Error"))};
}

} // namespace vek::messages

namespace vek::messages {

namespace {

// Works as format does, with one %d in the pattern, but has room for 319 bytes of result.
std::string withCount(std::string_view pattern, int count) {
    char buf[320];
    std::snprintf(buf, sizeof buf, std::string(pattern).c_str(), count);
    return buf;
}

} // namespace

Message nothingToExport() {
    return both("nada a exportar: a peça não tem camadas",
                "nothing to export: the part has no layers", "Erro", "Error");
}

// The path is put in front by joining strings, so its characters are never read as part of a
// pattern.
Message outputIsModel(const std::string& path) {
    return {path + std::string(tr(": o arquivo de saída é o próprio modelo; nada foi escrito.",
                                  ": the output file is the model itself; nothing was written.")),
            std::string(tr("Erro", "Error"))};
}

// Both lengths use lengthText, so a part just under one layer still shows a different number from
// the thickness, where a fixed count of decimals could print the two alike. A part of 0.15 mm with
// layers of 0.2 mm shows exactly those two figures.
Message thinnerThanOneLayer(float height, float thickness) {
    const std::string h = lengthText(height);
    const std::string t = lengthText(thickness);
    char buf[320];
    const std::string pattern(
        tr("A peça (%s mm de altura) é mais fina que uma camada (%s mm): não tem camadas.",
           "The part (%s mm high) is thinner than one layer (%s mm): it has no layers."));
    std::snprintf(buf, sizeof buf, pattern.c_str(), h.c_str(), t.c_str());
    return {buf, std::string(tr("Aviso", "Warning"))};
}

// The count is the number of layers, not of contours; the "(s)" in the wording serves one and
// many, so no plural form is chosen.
Message layersWithOpenContours(int count) {
    return {
        withCount(tr("Contornos abertos em %d camada(s).", "Open contours in %d layer(s)."), count),
        std::string(tr("Aviso", "Warning"))};
}

} // namespace vek::messages

namespace vek::messages {

// The name from kindName is made a std::string first so that the translated rest can be joined to
// it.
Message noAdaptiveThicknesses(ProcessKind kind) {
    const std::string name(kindName(kind));
    return {name + std::string(tr(": o processo não tem espessuras para o fatiamento adaptativo.",
                                  ": the process has no thicknesses for adaptive slicing.")),
            std::string(tr("Erro", "Error"))};
}

} // namespace vek::messages
