#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

// For code that paints (fonts need a QGuiApplication) but has no widgets.
int main(int argc, char **argv)
{
    // Tests must not depend on the machine's locale or display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
