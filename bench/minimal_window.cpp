// The floor for start-up: one top-level window of the same size and title, and nothing else.
// With --text it also shows one line of text, the least any window with words in it pays for
// (the font database and a first face loaded).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vendrel"));
    window.setGeometry(100, 116, 617, 388);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        new QLabel(QStringLiteral("Vendrel"), &window);
    window.show();
    return QApplication::exec();
}
