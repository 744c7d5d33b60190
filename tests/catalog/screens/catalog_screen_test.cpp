// The catalog screen: its texts and tree, choosing a device by click and through the filter, the
// facts panel, and adding a description with "Add Device".
#include <QApplication>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "../../recording_message_sink.h"
#include "../../run_command.h"
#include "../../temp_dir.h"
#include "../catalog_test_support.h"
#include "catalog/add_device.h"
#include "catalog/catalog_loader.h"
#include "catalog/screens/catalog_screen.h"
#include "common/text_table.h"
#include "shell/workspace_setup.h"
#include "widgets/title_panel.h"

namespace fs = std::filesystem;
using catalog_test::Description;
using catalog_test::Xml;

namespace {

// A description text with the default families and one access point shown as name, with no
// category or order number.
std::string Named(const std::string& name)
{
    Description d;
    d.access_points = {{name, "", "", ""}};
    return Xml(d);
}

// Writes the bytes unchanged. The temporary stream closes at the end of the statement, so the file
// is complete before the next line runs.
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The shown items, one a line, two spaces per level: the command line's form.
void Add_Lines(const QTreeWidgetItem* item, int depth, std::string& out)
{
    // A hidden item drops its whole subtree. This gives the same two-spaces-per-level text the
    // command line prints.
    if (item->isHidden()) return;
    out += std::string(2 * depth, ' ') + item->text(0).toStdString() + "\n";
    for (int i = 0; i < item->childCount(); ++i) Add_Lines(item->child(i), depth + 1, out);
}

// Walks the top-level items in order; an empty or fully hidden tree gives "".
std::string Shown_Tree(const QTreeWidget* tree)
{
    std::string out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) Add_Lines(tree->topLevelItem(i), 0, out);
    return out;
}

// Searches the whole tree for an exact text match and takes the first hit in tree order, or null
// when none matches.
QTreeWidgetItem* Item(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Scrolls first so the item's rectangle lies inside the viewport. The click then lands on the
// item's centre through the tree's real mouse handling, so the screen's own selection code runs.
void Click(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// A workspace whose catalog folder holds two descriptions of one product family (the first with
// categories) and device.xml, loaded as at start-up.
struct Fixture {
    // Catalog_Dir is written to only after Setup_Workspace has run on ws. device.xml is written
    // but not loaded, because its name does not start with "GSDML". The screen is built after
    // loading, so it shows the filled catalog.
    Fixture()
    {
        Setup_Workspace(ws, dir.path());
        Description first;
        first.access_points = {{"Head A", "A", "", "A-1"}, {"Head B", "B", "", "B-1"}, {"Head", "", "", "H-1"}};
        Write(ws.Catalog_Dir / "GSDML-V2.4-Acme-1.xml", Xml(first));
        Write(ws.Catalog_Dir / "GSDML-V2.4-Acme-2.xml", Named("Block"));
        Write(ws.Catalog_Dir / "device.xml", Named("Loose"));
        Load_Catalog(ws.Catalog_Dir, catalog);
        screen = std::make_unique<TFPROFINETCatalog>(ws, catalog, messages);
    }
    TempDir dir;
    TWorkspace ws;
    TPROFINET_Catalog catalog;
    RecordingMessageSink messages;
    std::unique_ptr<TFPROFINETCatalog> screen;
};

}  // namespace

class CatalogScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Checks the screen's fixed window size, titles, button texts and tooltips, and tree settings.
    // It also checks that the shown tree matches the fixture's two files.
    void texts_size_and_tree_settings()
    {
        Fixture f;
        TFPROFINETCatalog& s = *f.screen;
        s.show();
        QCOMPARE(s.size(), QSize(800, 500));
        QCOMPARE(s.windowTitle(), QString("PROFINET Devices Catalog"));
        QCOMPARE(s.P_Title->Subtitle_Label()->text(), QString("PROFINET Devices Catalog"));
        QCOMPARE(s.P_Title->Code_Label()->text(), QString("CFG4K21"));
        const std::pair<QPushButton*, std::pair<const char*, const char*>> buttons[] = {
            {s.Btn_OK, {"OK", "Insert the current PROFINET Device in the Network"}},
            {s.Btn_Cancel, {"Cancel", "Exit without insert PROFINET Device"}},
            {s.Btn_AddDevice, {"Add Device", "Insert a PROFINET Device in Catalog"}},
        };
        for (const auto& [button, texts] : buttons) {
            QCOMPARE(button->text(), QString(texts.first));
            QCOMPARE(button->toolTip(), QString(texts.second));
        }
        QVERIFY(!s.TW_Catalog->rootIsDecorated());
        QCOMPARE(s.TW_Catalog->indentation(), 19);
        QCOMPARE(Shown_Tree(s.TW_Catalog),
                 std::string("I/O\n  Acme\n    Blocks\n      A\n        Head A (GSDML-V2.4-Acme-1.xml)\n"
                             "      B\n        Head B (GSDML-V2.4-Acme-1.xml)\n      Head (GSDML-V2.4-Acme-1.xml)\n"
                             "      Block (GSDML-V2.4-Acme-2.xml)\n"));
        // Grouping nodes and devices carry different pictures.
        const QTreeWidgetItem* vendor = Item(s.TW_Catalog, "Acme");
        const QTreeWidgetItem* leaf = Item(s.TW_Catalog, "Head (GSDML-V2.4-Acme-1.xml)");
        // Icons are compared by cache key. The two images must differ; group nodes (a vendor, a
        // category) use image 0 and leaves use image 1.
        QVERIFY(s.IL_Catalog[0].cacheKey() != s.IL_Catalog[1].cacheKey());
        QCOMPARE(vendor->icon(0).cacheKey(), s.IL_Catalog[0].cacheKey());
        QCOMPARE(Item(s.TW_Catalog, "A")->icon(0).cacheKey(), s.IL_Catalog[0].cacheKey());
        QCOMPARE(leaf->icon(0).cacheKey(), s.IL_Catalog[1].cacheKey());
    }

    // For each item, the screen is shown, the item clicked and OK pressed. The choice is read
    // after OK has accepted. Group items accept too, but with no document.
    void click_and_ok_return_the_device()
    {
        struct Case {
            const char* item;
            const char* device;  // empty: no document
            const char* category;
        };
        const Case cases[] = {
            {"Head A (GSDML-V2.4-Acme-1.xml)", "Head A", "A"},
            {"Head (GSDML-V2.4-Acme-1.xml)", "Head", ""},
            {"Block (GSDML-V2.4-Acme-2.xml)", "Block", ""},
            {"Acme", "", ""},
            {"B", "", ""},
        };
        Fixture f;
        TFPROFINETCatalog& s = *f.screen;
        for (const Case& c : cases) {
            s.show();
            QTreeWidgetItem* item = Item(s.TW_Catalog, c.item);
            QVERIFY2(item, c.item);
            Click(s.TW_Catalog, item);
            s.Btn_OK->click();
            QCOMPARE(s.result(), int(QDialog::Accepted));
            QCOMPARE(s.Selected_Device, std::string(c.device));
            QCOMPARE(s.Selected_CategoryRef, std::string(c.category));
            // A document is chosen exactly when a device name is expected.
            QCOMPARE(s.Selected_GSDML != nullptr, *c.device != 0);
            // The chosen document's file name appears in the clicked item's text, which ties the
            // choice to that leaf.
            if (s.Selected_GSDML) QVERIFY(std::string(c.item).find(s.Selected_GSDML->FGSDML_FileName) != std::string::npos);
        }
        // Shown again: the earlier choice is gone; Cancel closes with Cancel.
        s.show();
        // Showing the screen again clears the earlier choice.
        QVERIFY(s.Selected_GSDML == nullptr && s.Selected_Device.empty() && s.Selected_CategoryRef.empty());
        s.Btn_Cancel->click();
        QCOMPARE(s.result(), int(QDialog::Rejected));
    }

    // The facts panel for Head B must contain its vendor, order number, info text, "vendor /
    // device" ident pair, schema version and file name. The version "V2.4" comes from the file
    // name.
    void facts_of_the_chosen_device()
    {
        Fixture f;
        TFPROFINETCatalog& s = *f.screen;
        s.show();
        Click(s.TW_Catalog, Item(s.TW_Catalog, "Head B (GSDML-V2.4-Acme-1.xml)"));
        const QString facts = s.L_Info->text();
        for (const char* part : {"Acme", "B-1", "About Head B", "0x002A / 0x0A01", "V2.4", "GSDML-V2.4-Acme-1.xml"})
            QVERIFY2(facts.contains(part), qPrintable(facts));
        Click(s.TW_Catalog, Item(s.TW_Catalog, "Blocks"));
        // Clicking a grouping node clears the device's facts.
        QVERIFY(!s.L_Info->text().contains("B-1"));
    }

    // A filter that hides the chosen device also clears the choice. OK still works on a device
    // that stays visible.
    void filter_keeps_matches_and_ok_works_on_it()
    {
        Fixture f;
        TFPROFINETCatalog& s = *f.screen;
        s.show();
        Click(s.TW_Catalog, Item(s.TW_Catalog, "Head A (GSDML-V2.4-Acme-1.xml)"));
        QCOMPARE(s.Selected_Device, std::string("Head A"));

        // keyClicks types one character at a time; the tree is checked only after the whole word
        // is typed.
        QTest::keyClicks(s.E_Find, "BLOCK");
        QCOMPARE(Shown_Tree(s.TW_Catalog), std::string("I/O\n  Acme\n    Blocks\n      Block (GSDML-V2.4-Acme-2.xml)\n"));
        // Head A, chosen earlier, is now hidden, so nothing is chosen.
        QVERIFY(s.Selected_GSDML == nullptr);  // the hidden device is no longer chosen
        Click(s.TW_Catalog, Item(s.TW_Catalog, "Block (GSDML-V2.4-Acme-2.xml)"));
        s.Btn_OK->click();
        QCOMPARE(s.Selected_Device, std::string("Block"));

        // Appended to the text already there, giving "BLOCK nothing like it", which matches
        // nothing.
        QTest::keyClicks(s.E_Find, " nothing like it");
        QCOMPARE(Shown_Tree(s.TW_Catalog), std::string());
        QVERIFY2(s.L_Info->text().contains("No device matches"), qPrintable(s.L_Info->text()));

        // Showing the screen again empties the find field and unhides every item.
        s.show();  // a fresh showing starts with the whole tree
        QVERIFY(s.E_Find->text().isEmpty());
        QVERIFY(!Item(s.TW_Catalog, "Head (GSDML-V2.4-Acme-1.xml)")->isHidden());
    }

    // Each step of Add Device is checked against the folder, the tree and the recorded messages.
    // Steps that should change nothing must leave all three as they were.
    void add_device()
    {
        Fixture f;
        TFPROFINETCatalog& s = *f.screen;
        const fs::path download = f.dir.path() / "download";
        fs::create_directory(download);
        QString chosen;
        // Choose_File returns whatever chosen holds at click time; while chosen is empty, the
        // dialog counts as cancelled.
        s.Choose_File = [&] { return chosen; };
        s.show();
        QVERIFY(!Item(s.TW_Catalog, "Loose (device.xml)"));  // not a catalog name: not loaded at start-up

        // Cancelled dialog: nothing.
        s.Btn_AddDevice->click();
        // A cancelled choice gives no message at all.
        QVERIFY(f.messages.messages.empty());

        // Not a usable description: neither copied nor filed, no message.
        Write(download / "GSDML-broken.xml", catalog_test::Not_Well_Formed);
        chosen = QString::fromStdString((download / "GSDML-broken.xml").string());
        s.Btn_AddDevice->click();
        // Text that does not decode is neither copied into the catalog folder nor reported.
        QVERIFY(!fs::exists(f.ws.Catalog_Dir / "GSDML-broken.xml"));
        QVERIFY(f.messages.messages.empty());

        // device.xml chosen from the catalog folder itself: asked, overwritten with itself, shown.
        chosen = QString::fromStdString((f.ws.Catalog_Dir / "device.xml").string());
        s.Btn_AddDevice->click();
        // Choosing the folder's own device.xml still asks the overwrite question. With no answers
        // queued, the file is then filed and shown, although its name kept it out at start-up.
        QCOMPARE(f.messages.Last(), std::string(Overwrite_Question));
        QVERIFY(Item(s.TW_Catalog, "Loose (device.xml)"));
        QVERIFY(s.Btn_AddDevice->isVisible());  // the screen stays open

        // No to the overwrite question: folder and tree unchanged.
        Write(download / "GSDML-V2.4-Acme-2.xml", Named("Block Mk2"));
        chosen = QString::fromStdString((download / "GSDML-V2.4-Acme-2.xml").string());
        const std::string tree_before = Shown_Tree(s.TW_Catalog);
        // Queues a "no" for the next question.
        f.messages.answers = {false};
        s.Btn_AddDevice->click();
        QCOMPARE(f.messages.messages.back().kind, std::string("confirm"));
        // After "no", the folder still holds the old "Block" text.
        QCOMPARE(Read_File(f.ws.Catalog_Dir / "GSDML-V2.4-Acme-2.xml"), Named("Block"));
        QCOMPARE(Shown_Tree(s.TW_Catalog), tree_before);

        // A copy that cannot be written is reported with the file named, and nothing is filed.
        Write(download / "GSDML-new.xml", Named("New"));
        chosen = QString::fromStdString((download / "GSDML-new.xml").string());
        // Points the catalog folder at a path that does not exist, so the copy fails. The screen
        // sees this change only because it reads ws when the button is clicked.
        f.ws.Catalog_Dir = f.dir.path() / "gone";
        s.Btn_AddDevice->click();
        QCOMPARE(f.messages.messages.back().kind, std::string("error"));
        QVERIFY2(f.messages.Last().find("GSDML-new.xml") != std::string::npos, f.messages.Last().c_str());
        QVERIFY(!Item(s.TW_Catalog, "New (GSDML-new.xml)"));
    }

    // The screen's tree must equal the command line's output for the real files, unfiltered and
    // filtered with "rt-labs".
    void same_tree_as_the_command_line_for_the_real_files()
    {
        const std::string cli = std::string(BIN_DIR) + "/cfg4k21-cli";
        if (!fs::exists(cli) || !fs::is_directory(SHARED_GSDML_DIR)) QSKIP("needs the CLI and the real files");
        TempDir dir, real;
        catalog_test::Copy_Real_Descriptions(real.path());
        TWorkspace ws;
        Setup_Workspace(ws, dir.path());
        TPROFINET_Catalog catalog;
        Load_Catalog(real.path(), catalog);
        RecordingMessageSink messages;
        TFPROFINETCatalog screen(ws, catalog, messages);
        screen.show();
        const TCommand_Result printed = Run_Command(cli + " catalog '" + real.path().string() + "'");
        QCOMPARE(printed.exit_code, 0);
        QCOMPARE(Shown_Tree(screen.TW_Catalog), printed.output);
        QTest::keyClicks(screen.E_Find, "rt-labs");
        QCOMPARE(Shown_Tree(screen.TW_Catalog), Run_Command(cli + " catalog '" + real.path().string() + "' --find rt-labs").output);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(CatalogScreenTest)
#include "catalog_screen_test.moc"
