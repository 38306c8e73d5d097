#include "gui/CMainFrame.hpp"

#include <QApplication>
#include <QScreen>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEK"));
    vek::gui::CMainFrame frame;
    // The screen's size first, for desktops whose window manager does not maximise.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame.resize(screen->availableGeometry().size());
    frame.showMaximized();
    // `vek MODEL.stl`: the model opens as "Abrir..." would open it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) frame.openModel(arguments.at(1));
    return QApplication::exec();
}
