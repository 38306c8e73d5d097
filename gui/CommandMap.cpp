/*
 * Holds the fixed tables that tie commands to the user interface: menu tree, toolbar, keys, check
 * marks and the list of all commands. The menu and toolbar tables are built on first use and
 * handed out by reference, so callers share one copy that lives until the program ends.
 * plainMenuText derives its captions from the menu table, while the keys, the check marks and the
 * command list are kept by hand. A new command therefore has to be entered in each table that
 * concerns it.
 */
#include "gui/CommandMap.hpp"

#include <QHash>

namespace vek::gui {

namespace {

// The texts are UTF-8 because many captions carry accents. An item has a command and no children.
MenuEntry item(Command c, const char* text) {
    return {c, QString::fromUtf8(text), {}};
}
// A separator has neither command, text nor children. A submenu also lacks a command, so the
// missing command alone does not tell the two apart.
MenuEntry separator() {
    return {};
}

// The order here is the order of the menus and their entries. In a caption, & marks the letter
// that opens the entry from the keyboard, and the part after a tab is the key shown beside it.
// That part is only text: the key itself comes from accelerators, and both must be changed
// together.
std::vector<MenuSpec> buildMenuBar() {
    using C = Command;
    return {
        {QStringLiteral("&Arquivo"),
         {item(C::OpenStl, "Abrir..."),
          item(C::OpenProcessFile, "Abrir Arquivo VEK"),
          item(C::SaveProcessFile, "Salvar Arquivo VEK"),
          {std::nullopt,
           QString::fromUtf8("Salvar STL como..."),
           {item(C::SaveStlBinary, "STL bin"), item(C::SaveStlAscii, "STL ASCII")}},
          item(C::CloseProcess, "Fechar Processo"),
          separator(),
          item(C::ImportSolid, "Importar Sólido..."),
          item(C::Export, "Exportar..."),
          separator(),
          item(C::Print, "Imprimir"),
          item(C::PrintSetup, "Configurar Impressão..."),
          item(C::PrintPreview, "Visualizar Impressão..."),
          separator(),
          item(C::Exit, "Sair")}},
        {QStringLiteral("&Exibir"),
         {item(C::ZoomIn, "Zoom +"), item(C::ZoomOut, "Zoom -"),
          item(C::FitToWindow, "Ajustar à janela"), separator(),
          item(C::FirstLayer, "Visualizar Primeira Camada"),
          item(C::LayerBelow, "Visualizar Camada Abaixo"),
          item(C::LayerAbove, "Visualizar Camada Acima"),
          item(C::LastLayer, "Visualizar Última Camada")}},
        {QStringLiteral("&Processo"),
         {item(C::KindFdm, "FDM"), item(C::KindSlsWinMark, "SLS WinMark"),
          item(C::KindSlsHpgl, "SLS HPGL"), item(C::KindBioextruder, "Bioextruder"),
          item(C::KindFabAtHome, "Fab@Home"), item(C::KindKavon, "KAVON"), separator(),
          item(C::Slice, "Fatiamento"), item(C::Support, "Suporte"), item(C::Fill, "Preenchimento"),
          item(C::Complete, "Compl&eto\tCtrl+E")}},
        {QString::fromUtf8("&Opções"),
         {item(C::ChangeParameters, "Alterar Parâmetros"),
          item(C::Shrinkage, "Coeficiente de Contração"),
          item(C::MachineOptions, "Opções de Máquina"), item(C::Rotate, "Rotacionar STL"),
          item(C::EstimateTime, "Estimar Tempo")}},
        {QStringLiteral("A&juda"), {item(C::About, "Sobre o VEK...")}},
        {QStringLiteral("&Desenvolvedor"),
         {item(C::Test1, "Teste 1"), item(C::Test2, "Teste 2"),
          item(C::AdaptiveSlice, "Fatiamento Adaptativo"), item(C::Eair, "AE&FI\tCtrl+F"),
          item(C::ValdaOptimisation, "Otimização VALDA"), separator(),
          item(C::DrawPoints, "Desenhar Pontos"), item(C::TranslateRaster, "Transladar Raster"),
          item(C::HideRaster, "Esconder Raster"),
          item(C::DrawRasterOffset, "Desenhar RasterOffset"),
          item(C::ShowInches, "Mostrar em Polegadas"),
          item(C::DrawTrajectory, "Desenhar Trajetória")}},
    };
}

// The icon is given by name, not as a picture.
ToolButton button(Command c, const char* icon, const char* tip) {
    return {c, QString::fromUtf8(icon), QString::fromUtf8(tip)};
}
// A gap is a button without a command; it separates groups.
ToolButton gap() {
    return {};
}

// Some tips name a key, such as Page Up for the layer above. They are plain text too and must
// agree with accelerators.
std::vector<ToolButton> buildToolbar() {
    using C = Command;
    return {
        button(C::OpenStl, "open", "Abrir"),
        button(C::SaveProcessFile, "save", "Salvar Arquivo VEK"),
        gap(),
        button(C::Complete, "complete", "Completo (Ctrl+E)"),
        button(C::Slice, "slice", "Fatiamento"),
        button(C::Support, "support", "Suporte"),
        button(C::Fill, "fill", "Preenchimento"),
        button(C::Export, "export", "Exportar"),
        gap(),
        button(C::Rotate, "rotate", "Rotacionar STL"),
        gap(),
        button(C::LayerAbove, "layer-above", "Camada acima (Page Up)"),
        button(C::LayerBelow, "layer-below", "Camada abaixo (Page Down)"),
        button(C::LastLayer, "last-layer", "Última camada (Home)"),
        button(C::FirstLayer, "first-layer", "Primeira camada (End)"),
        gap(),
        button(C::ZoomWindowMode, "zoom-window", "Zoom por janela: arraste um retângulo"),
        button(C::ZoomIn, "zoom-in", "Zoom +"),
        button(C::ZoomOut, "zoom-out", "Zoom -"),
        button(C::PanMode, "pan", "Mover a vista: arraste"),
        button(C::FitToWindow, "fit", "Ajustar à janela"),
        button(C::PanLeft, "pan-left", "Mover para a esquerda"),
        button(C::PanRight, "pan-right", "Mover para a direita"),
        button(C::PanUp, "pan-up", "Mover para cima"),
        button(C::PanDown, "pan-down", "Mover para baixo"),
    };
}

// Gathers the caption of each entry that has a command, going down into submenus. Separators and
// submenu titles are skipped, but the children of a submenu are still visited, which is how the
// two STL save formats get their captions. If a command stood in the menus twice, the later
// caption would replace the earlier one.
void collect(const std::vector<MenuEntry>& entries, QHash<int, QString>& texts) {
    for (const MenuEntry& e : entries) {
        if (e.command) texts.insert(static_cast<int>(*e.command), e.text);
        collect(e.children, texts);
    }
}

} // namespace

const std::vector<MenuSpec>& menuBar() {
    // A static local is initialised once, on the first call, and its entries keep their addresses
    // afterwards.
    static const std::vector<MenuSpec> menus = buildMenuBar();
    return menus;
}

const std::vector<ToolButton>& toolbarButtons() {
    static const std::vector<ToolButton> buttons = buildToolbar();
    return buttons;
}

// Gives the keys of a command, or an empty list for one that has none. It is a list, so a command
// can be given a second key without changing the callers.
QList<QKeySequence> accelerators(Command command) {
    switch (command) {
    case Command::Complete:
        return {QKeySequence(Qt::CTRL | Qt::Key_E)};
    case Command::Eair:
        return {QKeySequence(Qt::CTRL | Qt::Key_F)};
    case Command::ZoomIn:
        // The keypad modifier ties zooming to the plus and minus of the numeric keypad; the same
        // signs on the main keyboard are different key sequences.
        return {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)};
    case Command::ZoomOut:
        return {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)};
    case Command::PanLeft:
        return {QKeySequence(Qt::Key_Left)};
    case Command::PanRight:
        return {QKeySequence(Qt::Key_Right)};
    case Command::PanUp:
        return {QKeySequence(Qt::Key_Up)};
    case Command::PanDown:
        return {QKeySequence(Qt::Key_Down)};
    case Command::LayerAbove:
        return {QKeySequence(Qt::Key_PageUp)};
    case Command::LayerBelow:
        return {QKeySequence(Qt::Key_PageDown)};
    // Home shows the top of the stack, End its bottom.
    case Command::LastLayer:
        return {QKeySequence(Qt::Key_Home)};
    case Command::FirstLayer:
        return {QKeySequence(Qt::Key_End)};
    case Command::MouseModesOff:
        return {QKeySequence(Qt::Key_Escape)};
    default:
        return {};
    }
}

// Turns a menu caption into plain text: "Compl&eto\tCtrl+E" is cut at the tab to "Compl&eto" and
// loses the & to give "Completo". Trailing dots stay. A command outside the menus, such as
// PanLeft, gives an empty string.
QString plainMenuText(Command command) {
    static const QHash<int, QString> texts = [] {
        QHash<int, QString> t;
        for (const MenuSpec& m : menuBar())
            collect(m.entries, t);
        return t;
    }();
    QString text = texts.value(static_cast<int>(command));
    text = text.section(QLatin1Char('\t'), 0, 0);
    return text.remove(QLatin1Char('&'));
}

// Follows the menu order, then adds the commands that are in no menu: the two mouse modes, the
// command that ends them and the four pans. MouseModesOff has no toolbar button either and is
// reached by its Escape key.
const std::vector<Command>& allCommands() {
    using C = Command;
    static const std::vector<Command> commands = {
        C::OpenStl,
        C::OpenProcessFile,
        C::SaveProcessFile,
        C::SaveStlBinary,
        C::SaveStlAscii,
        C::CloseProcess,
        C::ImportSolid,
        C::Export,
        C::Print,
        C::PrintSetup,
        C::PrintPreview,
        C::Exit,
        C::ZoomIn,
        C::ZoomOut,
        C::FitToWindow,
        C::FirstLayer,
        C::LayerBelow,
        C::LayerAbove,
        C::LastLayer,
        C::KindFdm,
        C::KindSlsWinMark,
        C::KindSlsHpgl,
        C::KindBioextruder,
        C::KindFabAtHome,
        C::KindKavon,
        C::Slice,
        C::Support,
        C::Fill,
        C::Complete,
        C::ChangeParameters,
        C::Shrinkage,
        C::MachineOptions,
        C::Rotate,
        C::EstimateTime,
        C::About,
        C::Test1,
        C::Test2,
        C::AdaptiveSlice,
        C::Eair,
        C::ValdaOptimisation,
        C::DrawPoints,
        C::TranslateRaster,
        C::HideRaster,
        C::DrawRasterOffset,
        C::ShowInches,
        C::DrawTrajectory,
        C::ZoomWindowMode,
        C::PanMode,
        C::MouseModesOff,
        C::PanLeft,
        C::PanRight,
        C::PanUp,
        C::PanDown,
    };
    return commands;
}

// True for commands that show an on or off state: the process kinds, the display switches, Eair
// and the two mouse modes. The others act once and have no state to show.
bool hasCheckMark(Command command) {
    switch (command) {
    case Command::KindFdm:
    case Command::KindSlsWinMark:
    case Command::KindSlsHpgl:
    case Command::KindBioextruder:
    case Command::KindFabAtHome:
    case Command::KindKavon:
    case Command::Eair:
    case Command::DrawPoints:
    case Command::HideRaster:
    case Command::DrawRasterOffset:
    case Command::ShowInches:
    case Command::DrawTrajectory:
    case Command::ZoomWindowMode:
    case Command::PanMode:
        return true;
    default:
        return false;
    }
}

// Both commands named here must also be in hasCheckMark to show that their mode is on.
bool isViewMode(Command command) {
    return command == Command::ZoomWindowMode || command == Command::PanMode;
}

} // namespace vek::gui
