// The Orvanel window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Orvanel");
    window.resize(536, 501);
    window.show();
    return app.exec();
}
