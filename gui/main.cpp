#include "gui/CMainFrame.hpp"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEK"));
    vek::gui::CMainFrame frame;
    frame.showMaximized();
    // `vek MODEL.stl`: the model opens as "Abrir..." would open it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) frame.openModel(arguments.at(1));
    return QApplication::exec();
}
