// The program's entry point: starts the application with an optional design file.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window("Vardel");
    window.setWindowTitle("Vardel");
    window.resize(483, 400);
    window.show();
    return app.exec();
}
