// The floors for start-up: one top-level window of the same place, size and title, and nothing
// else. With --text it also shows one line of text, the least any window with words in it pays for
// (the font database and a first face loaded); with --controls, a label and a push button in a
// vertical layout, the least a window of ordinary widgets pays for.
#include "form1.h" // its place only: nothing of the window is built

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(Form1::TITLE);
    window.setGeometry(Form1::PLACE);
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "--text") == 0) {
        new QLabel(QStringLiteral("Vendrel"), &window);
    } else if (std::strcmp(mode, "--controls") == 0) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Vendrel"), &window));
        layout->addWidget(new QPushButton(QStringLiteral("Calcola"), &window));
    }
    window.show();
    return QApplication::exec();
}
