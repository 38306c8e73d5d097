#pragma once

#include "output/LayerPicture.hpp"
#include "output/ViewFrame.hpp"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace vek {
class ProcessController;
}

namespace vek::gui {

// The plan view of the viewed layer. It keeps its own zoom and pan and its two mouse modes
// (rectangle zoom, drag pan) and reads the viewed layer and the display flags from the
// controller at every picture it draws; it holds no model data.
//
// The picture is drawn into an off-screen pixmap that follows the widget's size and is
// copied to the screen in one step. While a command runs on another thread the view is
// frozen: it shows its last picture and reads nothing from the controller, except when
// that thread is stopped in a call to the window (`redraw`).
class CVEKView : public QWidget {
    Q_OBJECT

  public:
    explicit CVEKView(const ProcessController& controller, QWidget* parent = nullptr);

    void resetView();
    void panX(float pixels);
    void panY(float pixels);
    void zoomBy(float factor);
    // Shows the whole part; without a solid the view is reset. A fitted view stays fitted
    // when the window changes size, until it is zoomed or moved.
    void fitToWindow();
    const ViewFrame& frame() const { return frame_; }

    bool zoomWindowMode() const { return zoomWindowMode_; }
    bool panMode() const { return panMode_; }
    // Each mode switches the other off.
    void toggleZoomWindowMode();
    void togglePanMode();
    void mouseModesOff();

    void setFrozen(bool frozen);
    // Draws the picture again from the controller now and shows it.
    void redraw();
    // The picture at device pixels, drawn first when it is out of date.
    const QPixmap& picture();

  signals:
    // The coordinate read-out under the pointer, for the status bar's message pane.
    void readout(const QString& text);
    void left();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void render();
    bool dragging() const { return mouseDown_ && (zoomWindowMode_ || panMode_); }
    // The pointer kept 2 pixels inside the view while a mode drags.
    QPoint confined(QPoint p);

    const ProcessController& controller_;
    ViewFrame frame_;
    bool mouseDown_ = false;
    QPoint down_;
    QPoint drag_;
    bool zoomWindowMode_ = false;
    bool panMode_ = false;
    bool frozen_ = false;
    bool dirty_ = true;
    bool fitted_ = false;
    bool fitPending_ = false;
    QPixmap pixmap_;
};

} // namespace vek::gui
