/*
 * Drives the SNMP trap access dialog with Qt Test against files in a temporary project directory,
 * covering load, OK and Cancel, validation messages, row copy, paste, insert and delete, index
 * numbering, the where column and the pick from the map. init() gives each test a fresh workspace
 * and dialog and removes the trap and network files, so the dialog starts with no file unless the
 * test writes one first. Messages and yes/no answers go through a recording sink: a test queues
 * answers in sink_.answers before a click that asks, then reads what was recorded. Open() must run
 * before the grids are inspected, because the tables are loaded when the dialog is shown.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../../app/screens/modal_screen.h"
#include "../../image/network_fixture.h"
#include "../../recording_message_sink.h"
#include "../../temp_dir.h"
#include "common/text_table.h"
#include "snmp/screens/io_map_pick.h"
#include "snmp/screens/snmp_trap_access.h"
#include "snmp/snmp_trap_file.h"
#include "widgets/qt_grid.h"

namespace fs = std::filesystem;

namespace {

// A read row that passes every test, cell by cell in grid column order from column 1.
const std::vector<std::string> Good_Read_Row = {"Y", "Public", "Int", "N", "N", "Y", "1000", "12",
                                                "0", "16", "temp1", "192.168.0.7", "None", "boiler"};
// The write-table counterpart of Good_Read_Row: 9 cells for grid columns 1..9, matching
// Write().Col_Count() of 10.
const std::vector<std::string> Good_Write_Row = {"Y", "Private", "String", "20", "0", "4", "out1", "None", "valve"};

// Set_Cell takes the column first and the 1-based grid row second; writing starts at column 1 so
// column 0, the index column the dialog numbers itself, is never touched.
void Put_Row(QtGrid& grid, int row, const std::vector<std::string>& cells)
{
    for (size_t c = 0; c < cells.size(); ++c) grid.Set_Cell(static_cast<int>(c) + 1, row, cells[c]);
}

// Collects columns 1..Col_Count()-1, so the result lines up with Good_Read_Row or Good_Write_Row
// and leaves out both the index column and the where column, which sits at Col_Count().
std::vector<std::string> Row_Of(const QtGrid& grid, int row)
{
    std::vector<std::string> cells;
    for (int c = 1; c < grid.Col_Count(); ++c) cells.push_back(grid.Cell(c, row));
    return cells;
}

// Reads column 0 of grid rows 1..rows, giving the numbers the dialog shows for those rows.
std::vector<std::string> Index_Column(const QtGrid& grid, int rows)
{
    std::vector<std::string> cells;
    for (int r = 1; r <= rows; ++r) cells.push_back(grid.Cell(0, r));
    return cells;
}

}  // namespace

class SnmpTrapAccessTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so files written in one test survive into the next; init()
    // removes them for that reason.
    QTemporaryDir dir_;
    TWorkspace ws_;
    RecordingMessageSink sink_;
    // Rebuilt in init() and destroyed in cleanup(), so state such as the active page only carries
    // over between shows within one test.
    std::unique_ptr<TFSNMP_Trap_Access> form_;

    // Messages are cleared before the show, so only what the load reports is recorded; waiting for
    // exposure and activation lets the key and focus tests act on an active window.
    void Open()
    {
        sink_.messages.clear();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCoreApplication::processEvents();  // messages queued by the load
    }
    QtGrid& Read() { return *form_->ASG_SNMP_Read; }
    QtGrid& Write() { return *form_->ASG_SNMP_Write; }
    // Binary mode writes the text byte for byte, so File_Text() can later be compared exactly with
    // what was written.
    void Write_File(const std::string& text) { std::ofstream(ws_.File_SNMP_Trap, std::ios::binary) << text; }
    std::string File_Text() const { return Read_File(ws_.File_SNMP_Trap); }
    // The page control's current tab decides which table the row buttons and the map pick act on.
    void Show_Page(TSNMP_Table_Kind kind)
    {
        form_->PC_SNMP->setCurrentWidget(kind == TSNMP_Table_Kind::Read ? form_->TS_SNMP_Read : form_->TS_SNMP_Write);
    }

private slots:
    // Both files are removed here because dir_ is shared by all tests, and the row clipboard is
    // cleared so a row copied in one test cannot be pasted in the next.
    void init()
    {
        QVERIFY(dir_.isValid());
        ws_.Project_Dir = dir_.path().toStdString();
        ws_.Set_Files();
        fs::remove(ws_.File_SNMP_Trap);
        fs::remove(ws_.File_PROFINET_Network);
        sink_ = RecordingMessageSink();
        Row_Clipboard().clear();
        // Built after the workspace paths are set, because the dialog is handed ws_.
        form_ = std::make_unique<TFSNMP_Trap_Access>(ws_, sink_);
    }

    void cleanup() { form_.reset(); }

    // With no file, both tables hold 256 enabled, empty rows numbered 1..256, and OK saves two
    // empty table elements followed by the version comment.
    void withoutFileTheTablesAreResetAndOkSavesEmptyTables()
    {
        Open();
        QVERIFY(sink_.messages.empty());
        QCOMPARE(form_->windowTitle(), QStringLiteral("Set SNMP Trap Access"));
        QCOMPARE(Read().Col_Count(), 15);
        QCOMPARE(Write().Col_Count(), 10);
        // Where the rows point: shown after the stored columns, outside the row operations.
        QCOMPARE(Read().columnCount(), 16);
        // The where column index equals Col_Count(), one past the last stored column.
        QCOMPARE(form_->Where_Column(TSNMP_Table_Kind::Read), 15);
        QCOMPARE(form_->Where_Column(TSNMP_Table_Kind::Write), 10);
        for (QtGrid* grid : {&Read(), &Write()}) {
            // Row 0 plus 256 data rows.
            QCOMPARE(grid->Row_Count(), 257);
            for (int r = 1; r <= 256; ++r) {
                QCOMPARE(grid->Cell(0, r), std::to_string(r));
                QCOMPARE(grid->Cell(1, r), std::string("Y"));
                for (int c = 2; c < grid->Col_Count(); ++c) QCOMPARE(grid->Cell(c, r), std::string());
            }
        }
        QTest::mouseClick(form_->Btn_OK, Qt::LeftButton);
        QVERIFY(sink_.messages.empty());
        QVERIFY(!form_->isVisible());
        QCOMPARE(form_->result(), int(QDialog::Accepted));
        QCOMPARE(File_Text(), std::string("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.001-->"));
    }

    void columnsHeadersAndHints()
    {
        Open();
        const auto header = [](QtGrid& grid, int col) { return grid.horizontalHeaderItem(col); };
        QCOMPARE(header(Read(), 0)->text(), QStringLiteral("N"));
        QVERIFY(header(Read(), 0)->toolTip().isEmpty());
        QCOMPARE(header(Read(), 13)->text(), QStringLiteral("Conversion"));
        QCOMPARE(header(Read(), 14)->toolTip(), QStringLiteral("Insert a Description of SNMP Trap"));
        QCOMPARE(header(Write(), 8)->toolTip(), QStringLiteral("Select the Data Conversion from Int to Float"));
        // One hint per stored column after the index column: 15-1 for read and 10-1 for write.
        QCOMPARE(form_->Hint_SNMP_Read.size(), 14);
        QCOMPARE(form_->Hint_SNMP_Write.size(), 9);
        // Qt's item(0, 2) is grid row 1, column 2, a data cell.
        QVERIFY(Read().item(0, 2)->toolTip().isEmpty());  // no hint over data cells

        // Each entry gives a grid column with its expected editor kind, length limit and list
        // size.
        struct Column { QtGrid* grid; int col; TColumnKind kind; int max_length; int items; };
        const Column columns[] = {
            {&Read(), 1, TColumnKind::Check_Box, 0, 0},     {&Read(), 2, TColumnKind::Editable_List, 15, 2},
            {&Read(), 3, TColumnKind::Pick_List, 0, 2},     {&Read(), 6, TColumnKind::Check_Box, 0, 0},
            {&Read(), 7, TColumnKind::Text, 0, 0},          {&Read(), 8, TColumnKind::Pick_List, 0, 1438},
            {&Read(), 9, TColumnKind::Pick_List, 0, 8},     {&Read(), 11, TColumnKind::Text, 15, 0},
            {&Read(), 13, TColumnKind::Pick_List, 0, 6},    {&Write(), 4, TColumnKind::Pick_List, 0, 1438},
            {&Write(), 7, TColumnKind::Text, 15, 0},        {&Write(), 8, TColumnKind::Pick_List, 0, 6},
        };
        for (const Column& c : columns) {
            const auto& column = c.grid->Column_Spec(c.col);
            QCOMPARE(column.kind, c.kind);
            QCOMPARE(column.max_length, c.max_length);
            QCOMPARE(column.items.size(), c.items);
        }
        // The position list has 1438 items, the last being 1437, which is also the highest
        // position the row checks accept.
        QCOMPARE(Read().Column_Spec(8).items.last(), QStringLiteral("1437"));
        QCOMPARE(Read().Column_Spec(13).items.at(2), QStringLiteral("Float * 10"));
    }

    // A failing OK keeps the dialog open and writes nothing; a passing OK saves only the used
    // rows, and the next show reloads them.
    void failingOkShowsTheMessageAndKeepsTheEditorOpen_passingOkWritesTheFile()
    {
        Open();
        Put_Row(Read(), 1, Good_Read_Row);
        Put_Row(Read(), 2, Good_Read_Row);
        // A second description, so the uniqueness check cannot fire before the time check.
        Read().Set_Cell(11, 2, "temp2");
        Read().Set_Cell(7, 2, "0");  // On Timer ticked, time 0
        Put_Row(Write(), 1, Good_Write_Row);

        form_->Btn_OK->click();
        // Exactly one error is raised, and it names grid row 2 and the read table; the file is
        // still not created.
        QCOMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("error"));
        QCOMPARE(sink_.Last(), std::string("Error row 2!! [SNMP Read] Time must be between 1 and 1000000000 ms"));
        QVERIFY(form_->isVisible());
        QVERIFY(!fs::exists(ws_.File_SNMP_Trap));
        QCOMPARE(Read().Cell(7, 2), std::string("0"));  // cells stay as typed

        // The same description on the other page.
        Read().Set_Cell(7, 2, "500");
        // Repeats read row 2's description on the write page, so only the uniqueness check fails.
        Write().Set_Cell(7, 1, "temp2");
        form_->Btn_OK->click();
        QCOMPARE(sink_.Last(), std::string("Error!! The Descriptions must be all differents"));
        QVERIFY(form_->isVisible());

        // Typed through the cell editor, still open when OK is pressed.
        Show_Page(TSNMP_Table_Kind::Write);
        Write().setFocus();
        Write().setCurrentCell(0, 7);
        Write().editItem(Write().item(0, 7));
        auto* editor = Write().findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "out9");
        sink_.messages.clear();
        form_->Btn_OK->click();
        QVERIFY(sink_.messages.empty());
        QVERIFY(!form_->isVisible());

        const TSNMP_Load_Result saved = Read_SNMP_Trap_File(ws_.File_SNMP_Trap);
        QCOMPARE(saved.Status, TSNMP_Load_Status::Ok);
        // Only the two used read rows are saved, not all 256 grid rows.
        QCOMPARE(saved.Tables.Read.size(), size_t(2));
        QCOMPARE(saved.Tables.Read[1].FDescription, std::string("temp2"));
        QCOMPARE(saved.Tables.Read[1].FTime, std::string("500"));
        QCOMPARE(saved.Tables.Write.size(), size_t(1));
        QCOMPARE(saved.Tables.Write[0].FDescription, std::string("out9"));
        QCOMPARE(saved.Tables.Write[0].FMnemonic, std::string("valve"));

        // Shown again: the file's rows, renumbered.
        Open();
        QCOMPARE(Row_Of(Read(), 1), Good_Read_Row);
        QCOMPARE(Read().Cell(11, 2), std::string("temp2"));
        QCOMPARE(Write().Cell(7, 1), std::string("out9"));
        // Numbering continues past the loaded rows into the empty enabled ones.
        QCOMPARE(Read().Cell(0, 3), std::string("3"));
    }

    // Row 3 keeps its blank community name, so row 4's bad cells (99 in column 10, "Bad" as
    // description) are neither checked on OK nor saved.
    void rowsAfterABlankCommunityNameAreNeitherCheckedNorSaved()
    {
        Open();
        Put_Row(Read(), 1, Good_Read_Row);
        Put_Row(Read(), 2, Good_Read_Row);
        Read().Set_Cell(11, 2, "temp2");
        Put_Row(Read(), 4, {"Y", "Public", "", "", "", "", "", "", "", "99", "Bad", "x", "", ""});
        form_->Btn_OK->click();
        QVERIFY(sink_.messages.empty());
        Open();
        QCOMPARE(Read().Cell(2, 2), std::string("Public"));
        QCOMPARE(Read().Cell(2, 4), std::string());  // row 4 is gone
    }

    void cancelAndTheCloseBoxDropTheEdits()
    {
        // The single read row has only a community name and a description; the missing cells still
        // load, unlike the file in the unusable-file test, which lacks the whole SNMP_Trap_Write
        // element.
        Write_File("<SNMP_Trap><SNMP_Trap_Read><row Community_Name='Public' Description='a'/></SNMP_Trap_Read>"
                   "<SNMP_Trap_Write/></SNMP_Trap>");
        const std::string before = File_Text();
        // Both passes use the same dialog, so the second show must reload "a" from the file rather
        // than keep the "changed" edit.
        for (const bool close_box : {false, true}) {
            Open();
            QCOMPARE(Read().Cell(11, 1), std::string("a"));
            Read().Set_Cell(11, 1, "changed");
            if (close_box)
                form_->close();
            else
                form_->Btn_Cancel->click();
            QVERIFY(!form_->isVisible());
            QCOMPARE(form_->result(), int(QDialog::Rejected));
            // No confirmation is asked before the edits are dropped.
            QVERIFY(sink_.messages.empty());  // closes without asking
            QCOMPARE(File_Text(), before);
        }
        Open();
        QCOMPARE(Read().Cell(11, 1), std::string("a"));
    }

    // Unchecking enable blanks that row's number and renumbers the enabled rows after it: with row
    // 2 off, rows 3 and 4 show 2 and 3, and row 256 shows 255.
    void enableClicksRenumberTheIndexColumn()
    {
        Open();
        // Qt item (1, 1) is grid row 2, column 1, the enable check box.
        Read().item(1, 1)->setCheckState(Qt::Unchecked);  // the user clears row 2
        QCOMPARE(Read().Cell(1, 2), std::string("N"));
        QCOMPARE(Index_Column(Read(), 4), (std::vector<std::string>{"1", "", "2", "3"}));
        QCOMPARE(Read().Cell(0, 256), std::string("255"));
        QCOMPARE(Write().Cell(0, 2), std::string("2"));  // the other table keeps its numbers
    }

    // Copy, paste, delete and insert act on the table of the visible page; each page keeps its own
    // copy flag, and the index numbers are left as they were.
    void rowButtonsActOnTheVisiblePage()
    {
        Open();
        for (int r = 1; r <= 5; ++r) {
            Put_Row(Read(), r, Good_Read_Row);
            Read().Set_Cell(11, r, "r" + std::to_string(r));
            Put_Row(Write(), r, Good_Write_Row);
            Write().Set_Cell(7, r, "w" + std::to_string(r));
        }

        // Copy on the read page, paste on the write page: no valid copy there.
        Show_Page(TSNMP_Table_Kind::Read);
        // Set_Current takes the column first: column 3, grid row 2.
        Read().Set_Current(3, 2);
        form_->Btn_CopyRow->click();
        QVERIFY(form_->Do_Copy_In_Read && !form_->Do_Copy_In_Write);
        Show_Page(TSNMP_Table_Kind::Write);
        Write().Set_Current(1, 6);
        form_->Btn_PasteRow->click();
        // The read page's copy is not valid on the write page, so the paste is refused and row 6
        // stays empty.
        QCOMPARE(sink_.Last(), std::string("Error!!! Copy a valid row before Paste it"));
        QCOMPARE(Write().Cell(2, 6), std::string());

        // Paste on the read page over a used row asks first; No keeps it.
        Show_Page(TSNMP_Table_Kind::Read);
        Read().Set_Current(1, 4);
        // Each queued answer is consumed by the next question; false stands for No.
        sink_.answers = {false};
        form_->Btn_PasteRow->click();
        QCOMPARE(sink_.Last(), std::string("Row Already used. Do you want to overwrite the values?"));
        QCOMPARE(Read().Cell(11, 4), std::string("r4"));
        sink_.answers = {true};
        form_->Btn_PasteRow->click();
        // With Yes, row 4 takes the copy of row 2, whose description is r2.
        QCOMPARE(Read().Cell(11, 4), std::string("r2"));

        // Copy on the write page clears the read page's flag.
        Show_Page(TSNMP_Table_Kind::Write);
        Write().Set_Current(1, 1);
        form_->Btn_CopyRow->click();
        QVERIFY(!form_->Do_Copy_In_Read && form_->Do_Copy_In_Write);
        // Row 9 was never filled, so the paste goes ahead without a question.
        Write().Set_Current(1, 9);  // an empty row: no question
        sink_.messages.clear();
        form_->Btn_PasteRow->click();
        QVERIFY(sink_.messages.empty());
        QCOMPARE(Row_Of(Write(), 9), Row_Of(Write(), 1));
        Show_Page(TSNMP_Table_Kind::Read);
        // Copying on the write page cleared the read flag, so pasting on the read page is refused
        // again.
        form_->Btn_PasteRow->click();
        QCOMPARE(sink_.Last(), std::string("Error!!! Copy a valid row before Paste it"));

        // Delete asks with the row number; No keeps the row, Yes moves the rows below up.
        Read().item(0, 1)->setCheckState(Qt::Unchecked);  // row 1 disabled: rows from 2 renumbered
        const std::vector<std::string> numbers = Index_Column(Read(), 6);
        Read().Set_Current(2, 3);
        sink_.answers = {false};
        form_->Btn_DeleteRow->click();
        QCOMPARE(sink_.Last(), std::string("Are you sure to delete the Row number 3"));
        QCOMPARE(Read().Cell(11, 3), std::string("r3"));
        sink_.answers = {true};
        form_->Btn_DeleteRow->click();
        // Rows below the deleted one move up by one; row 256 comes back fully blank, with even its
        // enable cell empty.
        QCOMPARE(Read().Cell(11, 3), std::string("r2"));  // row 4 held the pasted copy of row 2
        QCOMPARE(Read().Cell(11, 4), std::string("r5"));
        QCOMPARE(Read().Cell(2, 256), std::string());
        QCOMPARE(Read().Cell(1, 256), std::string());
        QCOMPARE(Index_Column(Read(), 6), numbers);  // row operations leave the numbers alone

        // Insert on the last row: an empty enabled row replaces it.
        Put_Row(Read(), 256, Good_Read_Row);
        Read().Set_Current(5, 256);
        form_->Btn_InsertRow->click();
        // An inserted row has enable "Y" and its 13 other stored cells empty.
        std::vector<std::string> inserted(14, "");
        inserted[0] = "Y";
        QCOMPARE(Row_Of(Read(), 256), inserted);
        // Insert in the middle pushes the rows down on this page only.
        Read().Set_Current(1, 2);
        form_->Btn_InsertRow->click();
        QCOMPARE(Row_Of(Read(), 2), inserted);
        QCOMPARE(Read().Cell(11, 3), std::string("r2"));
        QCOMPARE(Write().Cell(7, 2), std::string("w2"));
    }

    // Enable_Jump_Field_Tables is changed while the dialog is open, so the grid reads it on each
    // key: when it is on, Return on column 14 of row 256 wraps to column 1 of row 1, and when it
    // is off, Return leaves the current column at 14.
    void gridsFollowTheTableOptions()
    {
        ws_.Enable_Jump_Field_Tables = true;
        Open();
        Read().setFocus();
        Read().Set_Current(14, 256);
        QTest::keyClick(&Read(), Qt::Key_Return);
        QCOMPARE(Read().Current_Col(), 1);
        QCOMPARE(Read().Current_Row(), 1);

        ws_.Enable_Jump_Field_Tables = false;
        Read().Set_Current(14, 3);
        QTest::keyClick(&Read(), Qt::Key_Return);
        QCOMPARE(Read().Current_Col(), 14);
    }

    // The selected page survives Cancel and the next show, while no copy flag is set.
    void activePageStaysAcrossShows()
    {
        QCOMPARE(form_->PC_SNMP->currentWidget(), form_->TS_SNMP_Read);
        Open();
        Show_Page(TSNMP_Table_Kind::Write);
        form_->Btn_Cancel->click();
        Open();
        QCOMPARE(form_->PC_SNMP->currentWidget(), form_->TS_SNMP_Write);
        QVERIFY(!form_->Do_Copy_In_Read && !form_->Do_Copy_In_Write);
    }

    // A file without SNMP_Trap_Write is reported once as an error naming its path and the missing
    // element, the tables start empty, and OK asks before overwriting; only Yes writes the file.
    void unusableFileIsReportedAndOnlyReplacedOnYes()
    {
        const std::string broken = "<SNMP_Trap><SNMP_Trap_Read><row Community_Name='Public'/></SNMP_Trap_Read></SNMP_Trap>";
        Write_File(broken);
        Open();
        // QTRY_COMPARE waits, because the report may arrive after Open() has returned.
        QTRY_COMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("error"));
        QVERIFY(sink_.Last().find(ws_.File_SNMP_Trap.string()) != std::string::npos);
        QVERIFY(sink_.Last().find("SNMP_Trap_Write") != std::string::npos);
        QCOMPARE(Read().Cell(2, 1), std::string());  // empty tables
        // Row 256 numbered 256 shows that the tables were reset to all enabled rows.
        QCOMPARE(Read().Cell(0, 256), std::string("256"));

        sink_.answers = {false};
        form_->Btn_OK->click();
        QCOMPARE(sink_.messages.back().kind, std::string("confirm"));
        QVERIFY(form_->isVisible());
        QCOMPARE(File_Text(), broken);

        sink_.answers = {true};
        form_->Btn_OK->click();
        QVERIFY(!form_->isVisible());
        QCOMPARE(Read_SNMP_Trap_File(ws_.File_SNMP_Trap).Status, TSNMP_Load_Status::Ok);

        // The file now loads whole: OK no longer asks.
        Open();
        QVERIFY(sink_.messages.empty());
        form_->Btn_OK->click();
        QVERIFY(sink_.messages.empty());
    }

    // The where column follows every edit and row operation; Pick from Map fills the current
    // row of the visible table from the list of submodules with data in its area.
    void rowsShowWhereTheyPointAndPickFromTheMap()
    {
        // Device 0 "io-a": the access point (input and output byte 0, status), 3 bytes in at
        // 1..3 (status 4, output status 1) and 2 bytes out at output 2..3.
        fs::create_directories(ws_.Project_Dir / "GSDML");
        // The GSDML fixture is placed in the project's GSDML folder before the network file is
        // written and the dialog opened.
        fs::copy_file(fs::path(FIXTURES_DIR) / "gsdml" / "mini.xml", ws_.Project_Dir / "GSDML" / "mini.xml",
                      fs::copy_options::overwrite_existing);
        std::ofstream(ws_.File_PROFINET_Network, std::ios::binary) << net::Network(net::Device(
            "io-a", net::Access_Point_Slot() +
                        net::Slot("MOD_DI", 1, 0x200, net::Subslot({.number = 1, .id = "SUB_DI", .in = 3})) +
                        net::Slot("MOD_DO", 2, 0x210, net::Subslot({.number = 1, .id = "SUB_DO", .out = 2}))));
        // Row 1 reads 16 bits at position 1, which is input data bytes 1..2 of the 3; row 2 reads
        // 8 bits at position 4, the status byte, which is flagged.
        Write_File("<SNMP_Trap><SNMP_Trap_Read><row Community_Name='Public' Type='Int' Position='1' Bit='0' "
                   "NumBits='16'/><row Community_Name='Public' Type='Int' Position='4' Bit='0' NumBits='8'/>"
                   "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
        Open();
        QVERIFY(sink_.messages.empty());
        QCOMPARE(form_->IO_Lookup().Map().Error, std::string());
        QCOMPARE(form_->IO_Lookup().Map().Rows.size(), size_t(3));
        const int where = form_->Where_Column(TSNMP_Table_Kind::Read);
        const auto di = [](const std::string& what) { return what + " \xC2\xB7 Device 0 io-a, 1.1 DI 8x24V"; };
        // A warning is a background set on the where cell; grid row n is Qt item row n-1.
        const auto warned = [&](int row) {
            return Read().item(row - 1, where)->data(Qt::BackgroundRole).isValid();
        };
        QCOMPARE(Read().Cell(where, 1), di("data bytes 1..2 of 3"));
        QCOMPARE(Read().Cell(where, 2), di("status byte (IOPS/IOCS)"));
        QCOMPARE(Read().Cell(where, 3), std::string());
        QVERIFY(!warned(1) && warned(2));
        QCOMPARE(Read().item(1, where)->toolTip().toStdString(), di("status byte (IOPS/IOCS)"));
        // The where cell is for display only and cannot be edited.
        QVERIFY(!(Read().item(0, where)->flags() & Qt::ItemIsEditable));
        // The line under the table: the current row's text in full.
        QCOMPARE(form_->L_Where->text().toStdString(), "Row 1: " + di("data bytes 1..2 of 3"));
        // The label under the table follows the current row: moving to row 2 shows row 2's text.
        Read().Set_Current(3, 2);
        QCOMPARE(form_->L_Where->text().toStdString(), "Row 2: " + di("status byte (IOPS/IOCS)"));

        // Edits of Position, Num Bits/Bytes and Type move the row.
        Read().Set_Cell(8, 2, "3");
        QCOMPARE(Read().Cell(where, 2), di("data byte 3 of 3"));
        QVERIFY(!warned(2));
        Read().Set_Cell(10, 2, "2");
        Read().Set_Cell(3, 2, "String");
        QCOMPARE(Read().Cell(where, 2), di("data byte 3 of 3, runs past its data"));
        QVERIFY(warned(2));
        // A deleted row takes its text along.
        Read().Set_Current(2, 1);
        form_->Btn_DeleteRow->click();
        QCOMPARE(Read().Cell(where, 1), di("data byte 3 of 3, runs past its data"));
        QCOMPARE(Read().Cell(where, 2), std::string());

        // Cancel in the list leaves the row alone.
        Read().Set_Current(2, 1);
        const std::vector<std::string> before = Row_Of(Read(), 1);
        {
            // When_Shown answers the modal list when it appears; the block keeps the watcher to
            // this one click, and Shown() confirms the list did appear.
            When_Shown<TFIO_Map_Pick> pick([](TFIO_Map_Pick& list) { list.Btn_Cancel->click(); });
            form_->Btn_PickFromMap->click();
            QVERIFY(pick.Shown());
        }
        QCOMPARE(Row_Of(Read(), 1), before);

        // The write page lists the output data only; the pick fills the current row.
        Show_Page(TSNMP_Table_Kind::Write);
        Write().Set_Current(2, 3);
        std::vector<std::string> listed;
        {
            When_Shown<TFIO_Map_Pick> pick([&listed](TFIO_Map_Pick& list) {
                for (int line = 0; line < list.ASG_Map->rowCount(); ++line) {
                    std::string text;
                    for (int c = 0; c < list.ASG_Map->columnCount(); ++c)
                        text += (c ? "|" : "") + list.ASG_Map->item(line, c)->text().toStdString();
                    listed.push_back(text);
                }
                list.ASG_Map->selectRow(0);
                list.Btn_OK->click();
            });
            form_->Btn_PickFromMap->click();
            QVERIFY(pick.Shown());
        }
        QCOMPARE(listed, std::vector<std::string>{"0|io-a|2.1|SUB_DO|2|2|"});
        QCOMPARE(Row_Of(Write(), 3),
                 (std::vector<std::string>{"Y", "Public", "Int", "2", "0", "16", "subDO", "None", ""}));
        QCOMPARE(Write().Cell(form_->Where_Column(TSNMP_Table_Kind::Write), 3),
                 std::string("data bytes 1..2 of 2 \xC2\xB7 Device 0 io-a, 2.1 SUB_DO"));

        // Shown again over a network file that cannot be read: nothing is said, and the pick
        // tells why.
        form_->Btn_Cancel->click();
        // A truncated network file: the trap rows still load with an empty where column, the show
        // reports nothing, and only the pick raises a message.
        std::ofstream(ws_.File_PROFINET_Network, std::ios::binary) << "<PROFINET_Master_Network><Network>";
        Open();
        QCOMPARE(Read().Cell(8, 1), std::string("1"));
        QCOMPARE(Read().Cell(where, 1), std::string());
        form_->Btn_PickFromMap->click();
        QCOMPARE(sink_.messages.size(), size_t(1));
        // rfind at 0 tests that the message starts with text 1592.
        QVERIFY(sink_.Last().rfind(Text(1592), 0) == 0);
        // No device: every row points at nothing, and the pick says there is nothing to pick.
        form_->Btn_Cancel->click();
        // With no network file, every row shows "not mapped" and the pick reports text 1591.
        fs::remove(ws_.File_PROFINET_Network);
        Open();
        QCOMPARE(Read().Cell(where, 1), std::string("not mapped"));
        form_->Btn_PickFromMap->click();
        QCOMPARE(sink_.Last(), Text(1591));
    }

    // 260 write rows are written: the first 256 load and the 4 beyond the table size are reported
    // in one message.
    void rowsPastTheTableSizeAreReported()
    {
        std::string text = "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write>";
        for (int i = 1; i <= 260; ++i) text += "<row Community_Name='Public' Description='d" + std::to_string(i) + "'/>";
        Write_File(text + "</SNMP_Trap_Write></SNMP_Trap>");
        Open();
        QTRY_COMPARE(sink_.messages.size(), size_t(1));
        QVERIFY(sink_.Last().find("4 rows of SNMP Write") != std::string::npos);
        QCOMPARE(Write().Cell(7, 256), std::string("d256"));
    }
};

QTEST_MAIN(SnmpTrapAccessTest)
#include "snmp_trap_access_test.moc"
