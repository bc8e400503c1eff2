#include "platform/ui/DesktopDialogs.h"

#include "platform/system/Paths.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace {

QWidget* FrontWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

QMessageBox::Icon IconFor(Box style)
{
    switch (IconOf(style)) {
    case Box::Critical:
        return QMessageBox::Critical;
    case Box::Question:
        return QMessageBox::Question;
    case Box::Exclamation:
        return QMessageBox::Warning;
    case Box::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

using Choice = std::pair<QMessageBox::StandardButton, Answer>;

// The last one is the safe one, which Escape chooses.
QList<Choice> ChoicesFor(Box style)
{
    switch (ButtonsOf(style)) {
    case Box::OkCancel:
        return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case Box::YesNo:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Box::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    default:
        return {{QMessageBox::Ok, Answer::Ok}};
    }
}

QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (int part = 0; part + 1 < parts.size(); part += 2) {
        const QString pattern = parts[part + 1] == "*.*" ? QString("*") : parts[part + 1].toLower();
        filters << parts[part].section(" (", 0, 0) + " (" + pattern + ')';
    }
    return filters;
}

QString AskForFile(const FileRequest& request, QFileDialog::AcceptMode mode)
{
    const NormalPointer pointer;
    const QString folder = ResolvePath(request.Folder);
    QFileDialog dialog(FrontWindow(), request.Title, QFileInfo(folder).isDir() ? folder : FolderOf(folder));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(request.Filter));
    dialog.setDefaultSuffix(request.DefaultExtension.toLower());
    dialog.selectFile(request.FileName);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // When the dialog and its "replace?" box close together, a window manager may activate nothing.
    if (QWidget* window = dialog.parentWidget())
        window->activateWindow();
    return accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

Answer DesktopDialogs::MsgBox(const QString& text, Box style, const QString& title)
{
    const NormalPointer pointer;
    QMessageBox box(IconFor(style), title, text, QMessageBox::NoButton, FrontWindow());
    box.setTextFormat(Qt::PlainText);
    const QList<Choice> choices = ChoicesFor(style);
    for (const auto& [button, answer] : choices)
        box.addButton(button);
    box.setDefaultButton((style == (style | Box::DefaultSecond) ? choices.last() : choices.first()).first);
    box.setEscapeButton(choices.last().first);
    return (box.exec() == choices.first().first ? choices.first() : choices.last()).second;
}

QString DesktopDialogs::InputBox(const QString& prompt, const QString& title, const QString& proposal)
{
    const NormalPointer pointer;
    QInputDialog dialog(FrontWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(proposal);
    dialog.findChild<QLabel*>()->setTextFormat(Qt::PlainText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString DesktopDialogs::OpenFile(const FileRequest& request)
{
    return AskForFile(request, QFileDialog::AcceptOpen);
}

QString DesktopDialogs::SaveFile(const FileRequest& request)
{
    return AskForFile(request, QFileDialog::AcceptSave);
}

void DesktopDialogs::Beep()
{
    QApplication::beep();
}
