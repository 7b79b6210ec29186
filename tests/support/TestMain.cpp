#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs with a QApplication on the offscreen platform so GUI
// code can be exercised without a display.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
