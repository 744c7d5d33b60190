/*
 * Starts the configurator. It answers --help and --version before Qt starts, lets QApplication
 * remove Qt's own options, and rejects any argument still left. It then sets up the workspace,
 * builds all screens and runs the event loop until the program closes.
 */
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/configurator.h"
#include "app/program_version.h"
#include "platform/system_paths.h"
#include "shell/screens/main_window.h"
#include "widgets/qt_message_sink.h"
#include "shell/workspace.h"
#include "shell/workspace_setup.h"

namespace {
void print_usage(std::FILE* out)
{
    std::fprintf(out,
                 "Usage: cfg4k21 [--help | --version]\n\n"
                 "The configurator of the CFG4K21 converter. Qt's own options (-platform NAME, -style NAME,\n"
                 "...) are accepted.\n\n"
                 "Exit status:\n"
                 "  0  closed normally\n"
                 "  2  wrong arguments\n\n");
    std::fputs(Workspace_Help().c_str(), out);
}
}  // namespace

int main(int argc, char** argv)
{
    // The program's folder is used both for the version text and for placing the workspace.
    const std::filesystem::path program_dir = Executable_Path(argv[0]).parent_path();
    // Answered before Qt starts, so that they need no display.
    const std::string first = argc > 1 ? argv[1] : "";
    // These options count only as the sole argument; "--help x" reaches Qt and is then rejected as
    // unknown.
    if (argc == 2 && (first == "--help" || first == "-h")) {
        print_usage(stdout);
        return 0;
    }
    if (argc == 2 && (first == "--version" || first == "-V")) {
        std::fputs(Version_Text("cfg4k21", program_dir).c_str(), stdout);
        return 0;
    }

    QApplication app(argc, argv);  // takes Qt's own options out of the arguments
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velmorin.cfg4k21"));  // the menu entry's name
    // After QApplication, arguments() holds the program name plus whatever Qt did not consume. The
    // first leftover is reported and the exit status is 2.
    if (const QStringList rest = QCoreApplication::arguments(); rest.size() > 1) {
        std::fprintf(stderr, "cfg4k21: unknown argument '%s'\n\n", rest[1].toLocal8Bit().constData());
        print_usage(stderr);
        return 2;
    }

    // The text table is loaded before any screen exists.
    TWorkspace ws;
    Setup_Workspace(ws, program_dir);

    QtMessageSink messages;
    TConfigurator configurator(ws, messages);
    configurator.Main_Window().show();
    return app.exec();
}
