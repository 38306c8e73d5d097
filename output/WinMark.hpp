#pragma once

#include "base/Messages.hpp"
#include "output/MarkingControl.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

class Layer;

// The process side of the marking dialog: the slices it imports and the moves between
// them, which move the main window's viewed layer as the navigation commands do.
class MarkingSource {
  public:
    virtual ~MarkingSource() = default;
    // The layer the main window shows; null when none.
    virtual const Layer* viewedLayer() const = 0;
    // "Visualizar Camada Acima" / "Abaixo": a layer reached is filled and ordered the first
    // time.
    virtual void showLayerAbove() = 0;
    virtual void showLayerBelow() = 0;
    // Every part layer, bottom first, each filled and ordered before it is visited if it
    // never was; stops when `visit` returns false.
    virtual void forEachPlannedLayer(const std::function<bool(const Layer&)>& visit) = 0;
    // The part's file name, which names the marking files of "Salvar Todas as Fatias".
    virtual const std::string& title() const = 0;
};

// The person side of the marking dialog: its file choices and its message box.
class MarkingPrompts {
  public:
    virtual ~MarkingPrompts() = default;
    // A marking file to open or to save (MARKING_FILE_FILTER, MARKING_FILE_EXTENSION), or
    // nothing when the person cancels.
    virtual std::optional<std::string> chooseMarkingFileToOpen() = 0;
    virtual std::optional<std::string> chooseMarkingFileToSave() = 0;
    // The folder "Salvar Todas as Fatias" saves into, or nothing when the person cancels.
    virtual std::optional<std::string> chooseFolder() = 0;
    // A box with an OK button.
    virtual void showMessage(const Message& message) = 0;
};

inline constexpr std::string_view MARKING_FILE_FILTER = "Marking Files (*.mkh)";
inline constexpr std::string_view MARKING_FILE_PATTERN = "*.mkh";
inline constexpr std::string_view MARKING_FILE_EXTENSION = "mkh";

// A mm length in the control's inches.
inline constexpr float MM_PER_INCH = 25.4f;
// The most points one polyline call can carry: its count is a 16-bit integer.
inline constexpr int MAX_POLYLINE_POINTS = 32767;

// The texts of the dialog's edit boxes, as typed.
struct WinMarkFields {
    std::string speed = "15";       // "Velocidade:", in/s
    std::string power = "100";      // "Potência:", %
    std::string passes = "1";       // "Número de Passos:"
    std::string resolution = "300"; // "Resolução:", points per inch
    std::string reduce;             // "Reduzir", %
    std::string rotate;             // "Rotacionar", degrees
    std::string enlarge;            // "Aumentar", %
};

// An edit box read as a signed integer: blanks, a sign and the digits up to the first
// other character; 0 when it holds no digit there or a number beyond 32 bits.
std::int32_t readInteger(std::string_view text);

// The laser-marking dialog without its window ("Janela de Integraçao VEK-WinMark"): its
// fields, its reached flag and one handler per button, driving a MarkingControl. Every
// handler reads the edit boxes as they are in `fields` when it runs.
class WinMark {
  public:
    // `source` is null when there is no solid.
    WinMark(MarkingSource* source, MarkingControl& control, MarkingPrompts& prompts)
        : source_(source), control_(control), prompts_(prompts) {}

    WinMarkFields fields;

    // Whether the dialog reached the marking control: set when it is shown, when its
    // fields are exchanged and by every button. The export reads it after the dialog.
    bool reached() const { return reached_; }
    void shown() { reached_ = true; }
    void exchange(const WinMarkFields& typed) {
        fields = typed;
        reached_ = true;
    }

    // "Importar Fatia Atual": the viewed layer's slice contours and raster paths become the
    // drawing. False when the marking fields were refused (with a message, drawing kept).
    bool importCurrentSlice();
    // "Importar Próxima Fatia" / "Importar Fatia Anterior": the layer above / below is
    // viewed, then imported.
    void importNextSlice();
    void importPreviousSlice();
    // "Abrir Arquivo MKH".
    void openMarkingFile();
    // "Salvar Fatia Importada": the drawing into a chosen file.
    void saveImportedSlice();
    // "Salvar Todas as Fatias": every part layer, bottom first, imported and saved as
    // "<title> <n>.mkh" (n from 1) into a chosen folder. Stops at the first file that
    // cannot be written, with a message. The number of files saved.
    int saveAllSlices();
    // "Reduzir", "Aumentar", "Rotacionar".
    void reduce();
    void enlarge();
    void rotate();
    // "Mark".
    void mark();

  private:
    struct Parameters {
        float power;
        float speed;
        std::int32_t passes;
        float resolution;
    };
    std::optional<Parameters> readParameters();
    void importLayer(const Layer& layer, const Parameters& p);
    void sendPolyline(const std::string& name, std::span<const float> points, const Parameters& p);
    void scaleBy(float factor, std::string_view button, std::int32_t percent);
    bool save(const std::string& path);

    MarkingSource* source_;
    MarkingControl& control_;
    MarkingPrompts& prompts_;
    bool reached_ = false;
};

} // namespace vek
