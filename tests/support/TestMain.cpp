// Test entry point: one QApplication for the whole program, on the offscreen platform.
#include <QApplication>
#include <QString>
#include <gtest/gtest.h>

namespace {

QtMessageHandler previousHandler = nullptr;

// A call by name of a method the object lacks does nothing but log this line, so every
// test fails on it.
void failOnMissingMethods(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("No such method"))) ADD_FAILURE() << message.toStdString();
    if (previousHandler) previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(failOnMissingMethods);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
