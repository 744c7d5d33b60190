/*
 * Writes an SNMP MIB module built from the workspace's SNMP trap file. Generate_MIB gets a target
 * through Choose_Target, which calls the replaceable Ask_File, a save dialog by default. It asks
 * through the sink before replacing an existing file, collects the objects and writes them in the
 * plain or strict variant. Last, it warns about objects whose descriptions could not serve as MIB
 * names.
 */
#include "snmp/screens/mib_generator_step.h"

#include <QFileDialog>
#include <filesystem>
#include <system_error>

#include "common/text_table.h"

namespace fs = std::filesystem;

namespace {

// Gives the first selected file and the index of the selected filter in `types`, or nothing when
// the dialog is cancelled or nothing is selected.
std::optional<std::pair<QString, int>> Show_Save_Dialog(QWidget* parent, const QString& folder, const QStringList& types)
{
    QFileDialog dialog(parent);
    dialog.setWindowTitle(QString::fromStdString(Text(31)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(folder);
    dialog.setNameFilters(types);
    dialog.setDefaultSuffix("mib");
    // The step asks its own question before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // indexOf gives -1 for a filter not in `types`, and Choose_Target then treats it as Plain.
    return std::pair{dialog.selectedFiles().first(), static_cast<int>(types.indexOf(dialog.selectedNameFilter()))};
}

}  // namespace

TMIB_Generator_Step::TMIB_Generator_Step(TWorkspace& ws, MessageSink& sink, QWidget* parent)
    : ws_(ws), sink_(sink), parent_(parent)
{
    // The default Ask_File, bound to parent_, so the dialog opens over the owning window.
    Ask_File = [this](const QString& folder, const QStringList& types) { return Show_Save_Dialog(parent_, folder, types); };
}

QStringList TMIB_Generator_Step::File_Types()
{
    return {"Management Information Base (*.mib)", "Management Information Base, strict SMIv2 (*.mib)"};
}

std::optional<TMIB_Target> TMIB_Generator_Step::Choose_Target()
{
    const auto chosen = Ask_File(QString::fromStdString(ws_.Project_Dir.string()), File_Types());
    // An empty file name counts as cancelled.
    if (!chosen || chosen->first.isEmpty()) return std::nullopt;
    TMIB_Target target;
    target.File = chosen->first;
    // Only a name with no extension is changed: "net" becomes "net.mib", while "net.txt" stays as
    // it is.
    if (fs::path(target.File.toStdString()).extension().empty()) target.File += ".mib";
    // Index 1, the second entry of File_Types, chooses Strict; 0, -1 or any other index gives
    // Plain.
    target.Variant = chosen->second == 1 ? TMIB_Variant::Strict : TMIB_Variant::Plain;
    return target;
}

void TMIB_Generator_Step::Generate_MIB()
{
    const std::optional<TMIB_Target> target = Choose_Target();
    if (!target) return;
    const fs::path file = target->File.toStdString();
    std::error_code ec;
    // With the error_code overload, a failed existence check counts as no file, so nothing is
    // asked then.
    if (fs::exists(file, ec) && !sink_.Confirm(Text(905))) return;

    // Nothing is written until the objects are known to be usable; an error reported here leaves
    // any existing file untouched.
    const TMIB_Objects objects = Collect_MIB_Objects(ws_.File_SNMP_Trap);
    if (!objects.Ok()) {
        sink_.Error(objects.Error);
        return;
    }
    if (const std::string error = Write_MIB_Text(file, objects, target->Variant); !error.empty()) {
        sink_.Error(error);
        return;
    }
    // A description may clash with a name the module defines itself: say which objects do not
    // carry the name the user gave.
    std::string renamed;
    const TMIB_Named_Objects named = MIB_Object_Names(objects);
    // Read objects are listed before write objects, each in the order MIB_Object_Names gives.
    for (const auto* list : {&named.Read, &named.Write})
        for (const TMIB_Named_Object& object : *list)
            if (object.Renamed) renamed += "\n\"" + object.Description + "\" -> " + object.Name;
    if (!renamed.empty())
        sink_.Warning("The MIB was written, but these descriptions cannot be MIB names; their objects are named by "
                      "number:" + renamed);
}
