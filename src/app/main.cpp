#include <QApplication>
#include <filesystem>

#include "app/configurator.h"
#include "shell/screens/main_window.h"
#include "widgets/qt_message_sink.h"
#include "shell/workspace.h"
#include "shell/workspace_setup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    // The workspace is the executable's folder; the text table is loaded before any screen exists.
    TWorkspace ws;
    Setup_Workspace(ws, std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()));

    QtMessageSink messages;
    TConfigurator configurator(ws, messages);
    configurator.Main_Window().show();
    return app.exec();
}
