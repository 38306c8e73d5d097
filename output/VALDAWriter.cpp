/*
 * Writes a solid's layers as the commented text of the VALDA format. For each layer the islands
 * are grouped first, since the contour and raster lines are picked by the island index that
 * grouping sets. An island block then scans the layer twice: once to count its contours and
 * rasters for the opening line, once to write them. Text collects in the buffer of the output
 * file, which is offered for flushing after each island.
 */
#include "output/VALDAWriter.hpp"

#include "output/NumberFormat.hpp"
#include "output/OutputFile.hpp"
#include "output/ctrlOtimiza.hpp"

#include <array>
#include <string_view>

namespace vek {

namespace {

constexpr const char* EOL = "\r\n";

// The header lines, the partner's own text (its spelling included); the solid's title
// completes the second line.
constexpr std::array HEADER_LINES = {
    "// Arquivo de otimização - VALDA",
    "// Peça: ",
    "",
    "// Esclarecimentos sobre o arquivo:",
    "// ",
    "// As linhas iniciadas por '//' são comentários.",
    "//",
    "// 'Fn' => F = fatia do sólido",
    "//\t   n = número da fatia",
    "//",
    "// 'Ia,b,c' => I = ilha",
    "// \t       a = número da ilha",
    "// \t       b = número de contornos contidos na ilha",
    "// \t       c = número de trajetórias raster contidas na ilha",
    "//",
    "// As linhas que seguem 'Ia,b,c' se referem aos contornos (C) e trajetórioas rasters (R)",
    "// contidos na ilha indicada, onde:",
    "//",
    "// 'Ck,l,p' => C = Contorno",
    "//\t       k = número do contorno na ilha",
    "//\t       l = coordenada x do ponto do contorno",
    "//\t       p = coordenada y do ponto do contorno",
    "//",
    "// Obs: A sequencia de pontos escrita no arquivo segue a ordem de pontos do contorno.",
    "//      Qualquer ponto da lista do contorno pode ser o ponto inicial.",
    "//",
    "// 'Ri,u,t,w,v' => R = Raster",
    "//\t\t   i = número do raster na ilha",
    "//\t\t   u = coordenada x do ponto inicial do raster",
    "//\t\t   t = coordenada y do ponto inicial do raster",
    "//\t\t   w = coordenada x do ponto final do raster",
    "//\t\t   v = coordenada y do ponto final do raster",
    "",
    "// Obs: O ponto inicial e final podem ser invertidos.",
    "",
    "// Ilha é um ou mais contornos fechados que delimitam uma região com preenchimento de "
    "material.",
    "// Dentro de uma ilha pode, ou não, haver outras ilhas e contornos.",
    "// Não houve a preocupação de identificar se uma ilha está contida em outra.",
    "",
    "// INICIO DO ARQUIVO",
};
// Zero-based index into HEADER_LINES; it has to move along if a line is inserted above the title
// line.
constexpr std::size_t TITLE_LINE = 1;

void appendPair(std::string& out, const Vertex& v) {
    appendGeneral(out, v.x);
    out += ',';
    appendGeneral(out, v.y);
}

// Follows the links until they return to the start or run out, so closed and open chains both end.
// A closed triangle gives three lines with the same k, and its start point is not repeated at the
// end.
void appendContour(std::string& out, const Contour& c, int k) {
    const Vertex* v = c.start;
    if (v == nullptr) return;
    do {
        out += 'C';
        appendInt(out, k);
        out += ',';
        appendPair(out, *v);
        out += EOL;
        v = v->next;
    } while (v != nullptr && v != c.start);
}

void appendRaster(std::string& out, const Path& p, int i) {
    if (p.head == nullptr) return;
    // The raster line holds the two end points and leaves out the vertices between them. Where the
    // path has no tail set, last() supplies the end.
    const Vertex* tail = p.tail != nullptr ? p.tail : p.last();
    out += 'R';
    appendInt(out, i);
    out += ',';
    appendPair(out, *p.head);
    out += ',';
    appendPair(out, *tail);
    out += EOL;
}

// `island` counts from 0 like islandIndex, while the file counts from 1: island 0 is written as
// "I1". The counts are taken beforehand because they stand ahead of the lines they describe.
void appendIsland(std::string& out, const Layer& layer, int island) {
    int b = 0;
    for (const Contour& c : layer.contourPasses)
        b += c.islandIndex == island ? 1 : 0;
    int r = 0;
    for (const Path& p : layer.rasterPaths)
        r += p.islandIndex == island ? 1 : 0;
    out += EOL;
    out += 'I';
    appendInt(out, island + 1);
    out += ',';
    appendInt(out, b);
    out += ',';
    appendInt(out, r);
    out += EOL;
    // k, like i below, restarts at 1 in each island block.
    int k = 0;
    for (const Contour& c : layer.contourPasses)
        if (c.islandIndex == island) appendContour(out, c, ++k);
    int i = 0;
    for (const Path& p : layer.rasterPaths)
        if (p.islandIndex == island) appendRaster(out, p, ++i);
}

} // namespace

std::string valdaHeader(const std::string& title) {
    std::string out;
    for (std::size_t i = 0; i < HEADER_LINES.size(); ++i) {
        out += HEADER_LINES[i];
        // The title is added before the line end, so it completes its line.
        if (i == TITLE_LINE) out += title;
        out += EOL;
    }
    return out;
}

// The solid is not const because grouping reorders the contour passes and sets their island
// indices. If the file cannot be opened, the method returns before any layer is touched.
WriteResult VALDAWriter::writeSolid(Solid& solid) const {
    OutputFile file(path_);
    if (file.failed()) return file.finish();
    file.write(valdaHeader(solid.title));
    for (Layer& layer : solid.layers) {
        std::string& out = file.text();
        out += EOL;
        out += 'F';
        appendInt(out, layer.layerNumber);
        out += EOL;
        // Must run before appendIsland, which compares the indices it sets.
        const int islands = groupIslands(layer);
        // The test j == 0 lets the first block through even for a count of 0; a count of 3 gives
        // blocks 0, 1 and 2.
        for (int j = 0; j == 0 || j < islands; ++j) {
            appendIsland(file.text(), layer, j);
            file.flushIfFull();
        }
    }
    return file.finish();
}

} // namespace vek
