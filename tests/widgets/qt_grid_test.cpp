/*
 * Qt Test cases for QtGrid, a table widget driven through column-then-row calls such as Cell(col,
 * row) and Set_Cell(col, row, text). Fill builds a six-column grid whose row 0 holds the header
 * texts and rows 1 to 4 hold data. Data row r is widget item row r - 1, which the tests rely on
 * whenever they call item(). Each test builds a fresh grid from its own TTableOptions. The tests
 * cover the row delete and insert helpers, Enter navigation, the editor's length limit, pick-list
 * editing, the Y/N check-box column with its change signal, and header double-click sizing.
 */
#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include "widgets/qt_grid.h"

namespace {

// Columns: N, Enable (check box), Name (text, at most 8), Kind (list), Hidden, Note; 4 data rows.
// Data row r: Enable on odd rows, Name "n<r>", Note "t<r>".
void Fill(QtGrid& grid)
{
    // The 6 × 5 size is the header row plus four data rows.
    grid.Set_Size(6, 5);
    grid.Set_Column(1, TColumnKind::Check_Box);
    grid.Set_Column(2, TColumnKind::Text, 8);
    grid.Set_Column(3, TColumnKind::Pick_List, 0, {"Integer", "String"});
    grid.Set_Column_Visible(4, false);
    int c = 0;
    for (const char* header : {"N", "Enable", "Name", "Kind", "Hidden", "Note"}) grid.Set_Cell(c++, 0, header);
    for (int r = 1; r <= 4; ++r) {
        grid.Set_Cell(1, r, r % 2 ? "Y" : "N");
        grid.Set_Cell(2, r, "n" + std::to_string(r));
        grid.Set_Cell(5, r, "t" + std::to_string(r));
    }
}

}  // namespace

class QtGridTest : public QObject {
    Q_OBJECT
private slots:
    void rowOperationsWorkOnTheWidget()
    {
        TTableOptions ws;
        QtGrid grid(ws);
        Fill(grid);
        QCOMPARE(grid.Row_Count(), 5);
        QCOMPARE(grid.Cell(2, 0), std::string("Name"));

        // Deleting data row 2 moves rows 3 and 4 up, blanks and unchecks the last row, and leaves
        // the row numbers in column 0 in place.
        Delete_Table_Row(grid, 2);
        QCOMPARE(grid.Cell(2, 2), std::string("n3"));
        QCOMPARE(grid.Cell(1, 2), std::string("Y"));
        QCOMPARE(grid.item(1, 1)->checkState(), Qt::Checked);  // widget row 1 is data row 2
        QCOMPARE(grid.Cell(2, 4), std::string(""));
        QCOMPARE(grid.Cell(1, 4), std::string(""));
        QCOMPARE(grid.item(3, 1)->checkState(), Qt::Unchecked);
        QCOMPARE(grid.Cell(0, 4), std::string("4"));  // row numbers stay
        QCOMPARE(grid.Cell(2, 0), std::string("Name"));

        // After the insert, row 1 is the new row: its Name is empty and its Enable reads "Y". The
        // former row 1 ("n1") is now row 2.
        Insert_Table_Row(grid, 1, true);
        QCOMPARE(grid.Cell(1, 1), std::string("Y"));
        QCOMPARE(grid.Cell(2, 1), std::string(""));
        QCOMPARE(grid.Cell(2, 2), std::string("n1"));
    }

    void enterJumpsWithTheOption_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<int>("fromCol");
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<int>("toRow");
        // The cases cover each jump rule. With the option off, Enter does not move. With it on,
        // Enter moves one column, skips the hidden column 4 (3 to 5), and from the last column of
        // row 4 wraps to column 1 of row 1.
        QTest::newRow("off") << false << 2 << 1 << 2 << 1;
        QTest::newRow("next column") << true << 2 << 1 << 3 << 1;
        QTest::newRow("hidden column skipped") << true << 3 << 1 << 5 << 1;
        QTest::newRow("last row wraps to row 1") << true << 5 << 4 << 1 << 1;
    }
    void enterJumpsWithTheOption()
    {
        QFETCH(bool, option);
        QFETCH(int, fromCol);
        QFETCH(int, fromRow);
        QFETCH(int, toCol);
        QFETCH(int, toRow);
        TTableOptions ws;
        ws.Enable_Jump_Field_Tables = option;
        QtGrid grid(ws);
        Fill(grid);
        grid.show();
        grid.Set_Current(fromCol, fromRow);
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(grid.Current_Col(), toCol);
        QCOMPARE(grid.Current_Row(), toRow);
    }

    void enterInAnEditorCommitsAndMovesOnce()
    {
        TTableOptions ws;
        ws.Enable_Jump_Field_Tables = true;
        QtGrid grid(ws);
        Fill(grid);
        grid.show();
        QApplication::setActiveWindow(&grid);
        // Data row 3 is edited through widget item (2, 2).
        grid.Set_Current(2, 3);
        grid.editItem(grid.item(2, 2));
        auto* editor = grid.findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), 8);
        editor->selectAll();
        // The editor's maxLength of 8 cuts the typed text to "new name", exactly eight characters.
        QTest::keyClicks(editor, "new name too long");
        QTest::keyClick(editor, Qt::Key_Return);
        // Waiting until the editor is destroyed ensures the deferred commit and move have run; the
        // cursor must then be one column on, at 3, not two.
        QTRY_VERIFY(!grid.findChild<QLineEdit*>());  // the editor is gone: all queued work done
        QCOMPARE(grid.Cell(2, 3), std::string("new name"));
        QCOMPARE(grid.Current_Col(), 3);
        QCOMPARE(grid.Current_Row(), 3);
    }

    void aListCellKeepsATextNotInItsListUnlessAnotherIsPicked()
    {
        TTableOptions ws;
        QtGrid grid(ws);
        Fill(grid);
        grid.show();
        QApplication::setActiveWindow(&grid);
        // open_list makes the Kind cell of a data row current and opens its editor, returning the
        // combo box found (null if none opened).
        const auto open_list = [&](int row) {
            grid.Set_Current(3, row);
            grid.editItem(grid.item(row - 1, 3));
            return grid.findChild<QComboBox*>();
        };
        const auto leave = [&](QComboBox* list) {
            QTest::keyClick(list, Qt::Key_Tab);
            QTRY_VERIFY(!grid.findChild<QComboBox*>());
        };
        // The three cases check when a cell's text survives. "integer" differs from "Integer" only
        // in case and is kept when the list is left untouched. "Float" is replaced only because
        // index 1 is picked. "String" opens preselected.
        grid.Set_Cell(3, 1, "integer");  // as a hand-edited file may hold it
        grid.Set_Cell(3, 2, "Float");
        grid.Set_Cell(3, 3, "String");

        QComboBox* list = open_list(1);
        QVERIFY(list);
        leave(list);
        QCOMPARE(grid.Cell(3, 1), std::string("integer"));

        list = open_list(2);
        QVERIFY(list);
        list->setCurrentIndex(1);  // the user picks one
        leave(list);
        QCOMPARE(grid.Cell(3, 2), std::string("String"));

        list = open_list(3);
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("String"));
        list->setCurrentIndex(0);
        leave(list);
        QCOMPARE(grid.Cell(3, 3), std::string("Integer"));
    }

    void checkBoxColumnStoresYesNo()
    {
        TTableOptions ws;
        QtGrid grid(ws);
        Fill(grid);
        grid.show();
        // The spy must stay at zero through the programmatic Set_Cell calls.
        QSignalSpy changed(&grid, &QtGrid::Check_Box_Changed);
        // Texts from a file are kept as they are; only the user's click makes them "Y"/"N".
        const struct { const char* text; Qt::CheckState state; } cases[] = {
            {"Y", Qt::Checked}, {"y", Qt::Checked}, {"N", Qt::Unchecked}, {"", Qt::Unchecked}};
        for (const auto& c : cases) {
            grid.Set_Cell(1, 2, c.text);
            QCOMPARE(grid.Cell(1, 2), std::string(c.text));
            QCOMPARE(grid.item(1, 1)->checkState(), c.state);
        }
        QCOMPARE(changed.count(), 0);  // only the user's changes are reported
        grid.Set_Current(1, 2);
        // Each Space press toggles the current box. The stored text goes to "Y", then "N", and
        // each press emits Check_Box_Changed with column 1 and row 2 as its arguments.
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(grid.Cell(1, 2), std::string("Y"));
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(grid.Cell(1, 2), std::string("N"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed[0][0].toInt(), 1);
        QCOMPARE(changed[0][1].toInt(), 2);
    }

    void headerDoubleClickSizesTheColumn_data()
    {
        QTest::addColumn<bool>("option");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void headerDoubleClickSizesTheColumn()
    {
        QFETCH(bool, option);
        TTableOptions ws;
        ws.Enable_DblClick_AutoSize = option;
        QtGrid grid(ws);
        Fill(grid);
        grid.resize(600, 300);
        grid.show();
        grid.Set_Cell(5, 2, "a rather long note that needs room");
        grid.setColumnWidth(5, 40);
        QHeaderView* header = grid.horizontalHeader();
        // On the header cell, and on the divider at its right edge.
        const int y = header->height() / 2;
        for (const QPoint at : {QPoint(header->sectionViewportPosition(5) + 20, y),
                                QPoint(header->sectionViewportPosition(5) + 40 - 1, y)}) {
            // Reset before each click, so the second point sees the narrow width again.
            grid.setColumnWidth(5, 40);
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
            // With the option on, the width must exceed the pixel width of a prefix of the note;
            // with it off, it must stay at 40.
            if (option)
                QVERIFY(grid.columnWidth(5) > grid.fontMetrics().horizontalAdvance("a rather long note"));
            else
                QCOMPARE(grid.columnWidth(5), 40);
        }
    }
};

QTEST_MAIN(QtGridTest)
#include "qt_grid_test.moc"
