// One empty top-level window of the same size, and nothing else: the floor a Qt Widgets program
// cannot start below.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vendrel"));
    window.setGeometry(100, 116, 617, 388);
    window.show();
    return QApplication::exec();
}
