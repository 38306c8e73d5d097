/*
 * Turns requests made in plain strings and enums into modal Qt boxes, and their outcome back into
 * plain answers. File choices go in through nameFilters and come out through chosen, so a
 * cancelled box and an empty path both end as nullopt. The two dialogs that edit a model are
 * defined on the base class, so a replacement that overrides just the pure virtual methods still
 * opens the real ones.
 */
#include "gui/Dialogs.hpp"

#include "gui/CoefContracao.hpp"
#include "gui/Rotaciona.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace vek::gui {

namespace {

// There is no default label, so a compiler can warn when an enumerator is added; None leaves the
// switch and shares the final return.
QMessageBox::Icon toIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Qt's static file functions report a cancel as an empty string, which becomes nullopt here; other
// paths are returned as UTF-8.
std::optional<std::string> chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

} // namespace

// A description "STL" with patterns *.stl and *.sla becomes "STL (*.stl *.sla)". Entries are
// joined with ";;", the separator at which QFileDialog splits its filters.
QString nameFilters(const FileChoice& choice) {
    QStringList lines;
    for (const FileFilter& f : choice.filters) {
        QString line = QString::fromStdString(f.description);
        // A description that does not show its patterns gets them, so the dialog can use them.
        if (!line.contains(QLatin1Char('('))) {
            QStringList patterns;
            for (const std::string& p : f.patterns)
                patterns << QString::fromStdString(p);
            line += QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        }
        lines << line;
    }
    return lines.join(QStringLiteral(";;"));
}

bool Dialogs::rotation(QWidget* parent, RotationDialog& model) {
    Rotaciona dialog(model, parent);
    // Compared with Rejected and not with Accepted, so a dialog that finishes with another result
    // code of its own also returns true.
    return dialog.exec() != QDialog::Rejected;
}

bool Dialogs::shrinkage(QWidget* parent, ShrinkageDialog& model) {
    CoefContracao dialog(model, parent);
    return dialog.exec() == QDialog::Accepted;
}

MessageAnswer QtDialogs::message(QWidget* parent, const std::string& text,
                                 const std::string& caption, MessageButtons buttons,
                                 MessageIcon icon) {
    const QMessageBox::StandardButtons shown =
        buttons == MessageButtons::YesNo      ? QMessageBox::Yes | QMessageBox::No
        : buttons == MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                              : QMessageBox::Ok;
    QMessageBox box(toIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    shown, parent);
    const int answer = box.exec();
    // A box with one button has one answer, so closing it with Escape gives Ok too.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (buttons == MessageButtons::OkCancel)
        return answer == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    // Anything but an explicit Yes counts as No, just as anything but Ok counts as Cancel above,
    // so dismissing the box never agrees to the question.
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<std::string> QtDialogs::openFile(QWidget* parent, const FileChoice& choice) {
    return chosen(QFileDialog::getOpenFileName(parent, QString(), QString(), nameFilters(choice)));
}

std::optional<std::string> QtDialogs::saveFile(QWidget* parent, const FileChoice& choice) {
    // A dialog object is used because the static save function takes no default suffix. With "stl"
    // as the suffix, a typed "part" comes back as "part.stl", while a name that has a suffix is
    // kept.
    QFileDialog dialog(parent, QString(), QString(), nameFilters(choice));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdString(choice.defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return chosen(dialog.selectedFiles().front());
}

std::optional<std::string> QtDialogs::chooseFolder(QWidget* parent) {
    return chosen(QFileDialog::getExistingDirectory(parent));
}

void QtDialogs::about(QWidget* parent) {
    QMessageBox::about(parent, QString::fromUtf8("Sobre o VEK"),
                       QString::fromUtf8("<b>VEK</b> versão %1<br><br>"
                                         "Planejamento de processo para prototipagem rápida: "
                                         "fatiamento, preenchimento, suporte e arquivos de "
                                         "máquina.")
                           .arg(QStringLiteral(VEK_VERSION)));
}

} // namespace vek::gui
