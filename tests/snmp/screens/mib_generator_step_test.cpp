// The "SNMP MIB" step on its own: the save dialog it shows, the overwrite question, the variant
// chosen by the file type, and refusals that leave everything as it was.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "../../recording_message_sink.h"
#include "../../temp_dir.h"
#include "common/text_table.h"
#include "snmp/mib_generator.h"
#include "snmp/screens/mib_generator_step.h"

namespace fs = std::filesystem;

namespace {

// One enabled Int read row and an empty write table: the smallest table that yields a read object.
const char* const One_Read_Row =
    "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" Description=\"temp1\"/>"
    "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";

// The step is declared after ws and sink, and members are built in declaration order, so the
// references it takes are constructed before it.
struct TProject {
    TempDir temp;
    TWorkspace ws;
    RecordingMessageSink sink;
    TMIB_Generator_Step step{ws, sink};
    QString asked_folder;
    QStringList asked_types;

    TProject()
    {
        // Project_Dir is set before Set_Files; Objects() then reads ws.File_SNMP_Trap, which the
        // tests fill by writing SNMP_Trap.xml into the temporary folder.
        ws.Project_Dir = temp.path();
        ws.Set_Files();
    }
    // The dialog answers `file` (relative to the project) with file type `type`, or cancels.
    void Answer(std::optional<std::string> file, int type = 0)
    {
        // Replaces the step's dialog with a lambda that records the folder and file types offered;
        // nullopt stands for Cancel.
        step.Ask_File = [this, file, type](const QString& folder, const QStringList& types)
            -> std::optional<std::pair<QString, int>> {
            asked_folder = folder;
            asked_types = types;
            if (!file) return std::nullopt;
            return std::pair{QString::fromStdString((temp.path() / *file).string()), type};
        };
    }
    // Reads the same table the step reads, so the expected text is computed from identical
    // objects.
    TMIB_Objects Objects() const { return Collect_MIB_Objects(ws.File_SNMP_Trap); }
};

}  // namespace

class MibGeneratorStepTest : public QObject {
    Q_OBJECT
private slots:
    // Type index 0 gives the plain variant and 1 the strict one. A name without an extension gets
    // .mib, while an explicit .txt is kept.
    void writes_the_chosen_variant_and_adds_the_extension()
    {
        struct Case { const char* answered; const char* written; int type; TMIB_Variant variant; };
        const Case cases[] = {
            {"plant.mib", "plant.mib", 0, TMIB_Variant::Plain},
            {"plant", "plant.mib", 0, TMIB_Variant::Plain},
            {"plant.txt", "plant.txt", 0, TMIB_Variant::Plain},
            {"strict", "strict.mib", 1, TMIB_Variant::Strict},
        };
        for (const Case& c : cases) {
            TProject p;
            p.temp.Write("SNMP_Trap.xml", One_Read_Row);
            p.Answer(c.answered, c.type);
            p.step.Generate_MIB();
            QCOMPARE(p.asked_folder.toStdString(), p.temp.path().string());
            QCOMPARE(p.asked_types, TMIB_Generator_Step::File_Types());
            QCOMPARE(p.asked_types.first(), QString("Management Information Base (*.mib)"));
            QVERIFY2(p.sink.messages.empty(), p.sink.Last().c_str());
            QCOMPARE(p.temp.Read(c.written), MIB_Text(p.Objects(), c.variant));
        }
    }

    void cancel_and_refused_overwrite_leave_everything_alone()
    {
        TProject p;
        p.temp.Write("SNMP_Trap.xml", One_Read_Row);
        p.Answer(std::nullopt);
        p.step.Generate_MIB();
        QVERIFY(p.sink.messages.empty());
        // Only SNMP_Trap.xml remains in the folder, so a cancel writes nothing.
        QCOMPARE(std::distance(fs::directory_iterator(p.temp.path()), fs::directory_iterator()), 1);

        p.temp.Write("old.mib", "keep me");
        p.Answer("old.mib");
        // The recorded sink answers no to the overwrite question, so the old file must keep its
        // contents.
        p.sink.answers = {false};
        p.step.Generate_MIB();
        QCOMPARE(p.sink.messages.size(), size_t(1));
        QCOMPARE(p.sink.messages[0].kind, std::string("confirm"));
        QCOMPARE(p.sink.Last(), Text(905));
        QCOMPARE(p.temp.Read("old.mib"), std::string("keep me"));

        // The dialog still answers old.mib; a yes now lets the step overwrite it with the plain
        // variant.
        p.sink.answers = {true};
        p.step.Generate_MIB();
        QCOMPARE(p.temp.Read("old.mib"), MIB_Text(p.Objects(), TMIB_Variant::Plain));
    }

    void unusable_tables_and_failed_writes_are_shown()
    {
        TProject p;
        // A truncated table is reported by its path before anything is written, so old.mib is
        // untouched.
        p.temp.Write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>");
        p.temp.Write("old.mib", "keep me");
        p.Answer("old.mib");
        p.step.Generate_MIB();
        QCOMPARE(p.sink.messages.back().kind, std::string("error"));
        QVERIFY(p.sink.Last().find(p.ws.File_SNMP_Trap.string()) != std::string::npos);
        QCOMPARE(p.temp.Read("old.mib"), std::string("keep me"));

        TProject q;
        // q has no SNMP_Trap.xml, which collects as no rows; the write then fails on the missing
        // folder, and the error names the file.
        q.Answer("no_such_folder/plant.mib");
        q.step.Generate_MIB();
        QCOMPARE(q.sink.messages.back().kind, std::string("error"));
        QVERIFY(q.sink.Last().find("plant.mib") != std::string::npos);
    }

    // "countin" is a name the fixed module already holds. The file is still written with
    // bufferinval1, and one warning pairs the description with the name it got.
    void descriptions_that_cannot_be_names_are_written_and_reported()
    {
        TProject p;
        p.temp.Write("SNMP_Trap.xml",
                     "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Description=\"countin\"/></SNMP_Trap_Read>"
                     "<SNMP_Trap_Write/></SNMP_Trap>");
        p.Answer("plant.mib");
        p.step.Generate_MIB();
        QCOMPARE(p.sink.messages.size(), size_t(1));
        QCOMPARE(p.sink.messages[0].kind, std::string("warning"));
        QVERIFY(p.sink.Last().find("\"countin\" -> bufferinval1") != std::string::npos);
        QVERIFY(p.temp.Read("plant.mib").find("\r\nbufferinval1 OBJECT-TYPE") != std::string::npos);
    }

    void the_real_dialog_opens_in_the_project_with_both_types()
    {
        TProject p;
        p.temp.Write("SNMP_Trap.xml", One_Read_Row);
        QString folder;
        QStringList filters;
        QString suffix;
        // The zero-delay timer runs once the modal dialog's event loop is spinning; QTRY_VERIFY
        // waits until the dialog is active before it is read.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr);
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            // Choosing the second filter selects the strict variant, and "typed" gets the dialog's
            // default suffix.
            dialog->selectNameFilter(filters.value(1));
            dialog->selectFile("typed");
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        });
        p.step.Generate_MIB();
        // canonical resolves the temporary path the same way the dialog reports its absolute
        // directory.
        QCOMPARE(folder.toStdString(), fs::canonical(p.temp.path()).string());
        QCOMPARE(filters, TMIB_Generator_Step::File_Types());
        QCOMPARE(suffix, QString("mib"));
        QVERIFY2(p.sink.messages.empty(), p.sink.Last().c_str());
        QCOMPARE(p.temp.Read("typed.mib"), MIB_Text(p.Objects(), TMIB_Variant::Strict));
    }
};

// QTEST_MAIN supplies main with a QApplication; the .moc include is needed for a Q_OBJECT class
// defined in a .cpp file.
QTEST_MAIN(MibGeneratorStepTest)
#include "mib_generator_step_test.moc"
