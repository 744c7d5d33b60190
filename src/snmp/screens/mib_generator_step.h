#pragma once
// The "SNMP MIB" step: asks where to write the MIB module of the active configuration and
// writes it from the saved SNMP tables.
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "common/message_sink.h"
#include "shell/workspace.h"
#include "snmp/mib_generator.h"

class QWidget;

struct TMIB_Target {
    QString File;
    TMIB_Variant Variant = TMIB_Variant::Plain;
};

class TMIB_Generator_Step {
public:
    TMIB_Generator_Step(TWorkspace& ws, MessageSink& sink, QWidget* parent = nullptr);

    // The file types of the save dialog, in order; the first is the module as the converter's
    // managers have always had it.
    static QStringList File_Types();

    // Shows the save dialog in `folder` with these file types; the chosen file and the index of the
    // chosen type, or nothing when cancelled. Replaceable (tests).
    std::function<std::optional<std::pair<QString, int>>(const QString& folder, const QStringList& types)> Ask_File;

    // Asks for the file (a name without an extension gets ".mib"), asks before replacing one, then
    // writes. Unusable tables and write failures are shown; nothing is written then.
    void Generate_MIB();

private:
    std::optional<TMIB_Target> Choose_Target();

    TWorkspace& ws_;
    MessageSink& sink_;
    QWidget* parent_;
};
