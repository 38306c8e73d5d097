#include <QApplication>

#include <gtest/gtest.h>

// The font configuration library keeps what it loads for the life of the process and is
// reported by the sanitizer build's leak checker; nothing of ours allocates through it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// The window's tests need a QApplication; they run without a display unless one is asked
// for.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
