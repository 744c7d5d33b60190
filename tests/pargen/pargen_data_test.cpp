/*
 * Tests Load_ParGen and Save_ParGen on ParGen.xml in a fresh temporary folder. A load returns a
 * status, the data and a message: Missing and Malformed give the defaults, and Malformed also
 * gives a message naming the file. Ok gives the defaults overlaid with each known key found.
 * Values are kept as typed; a flag is on only for the exact text 1, and choices are read by
 * keyword. A save writes all 39 keys in table order and returns an empty string, or an error
 * naming the file, without leaving extra files behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../ordinary_user.h"
#include "../temp_dir.h"
#include "pargen/pargen_data.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own TempDir; dir_ and file_ can use temp_ because members are initialised in
// declaration order.
class ParGenFile : public ::testing::Test {
protected:
    // Write and Read go through the TempDir with the file name relative to its folder.
    void Write(const std::string& text) const { temp_.Write("ParGen.xml", text); }
    std::string Read() const { return temp_.Read("ParGen.xml"); }

    TempDir temp_;
    const fs::path dir_ = temp_.path();
    const fs::path file_ = dir_ / "ParGen.xml";
};

// The file a new configuration saves: every key, in order, with its default.
const char* const Default_File_Text =
    "<Par_Gen>"
    "<PROFINET_Master_IP1>192</PROFINET_Master_IP1><PROFINET_Master_IP2>168</PROFINET_Master_IP2>"
    "<PROFINET_Master_IP3>0</PROFINET_Master_IP3><PROFINET_Master_IP4>10</PROFINET_Master_IP4>"
    "<PROFINET_Master_SM1>255</PROFINET_Master_SM1><PROFINET_Master_SM2>255</PROFINET_Master_SM2>"
    "<PROFINET_Master_SM3>255</PROFINET_Master_SM3><PROFINET_Master_SM4>0</PROFINET_Master_SM4>"
    "<PROFINET_Master_GAT1>192</PROFINET_Master_GAT1><PROFINET_Master_GAT2>168</PROFINET_Master_GAT2>"
    "<PROFINET_Master_GAT3>0</PROFINET_Master_GAT3><PROFINET_Master_GAT4>1</PROFINET_Master_GAT4>"
    "<PROFINET_Master_EN_GAT>0</PROFINET_Master_EN_GAT>"
    "<PROFINET_Master_NAME_STA>devicename1</PROFINET_Master_NAME_STA>"
    "<SNMP_Agent_IP1>192</SNMP_Agent_IP1><SNMP_Agent_IP2>168</SNMP_Agent_IP2>"
    "<SNMP_Agent_IP3>0</SNMP_Agent_IP3><SNMP_Agent_IP4>5</SNMP_Agent_IP4>"
    "<SNMP_Agent_SM1>255</SNMP_Agent_SM1><SNMP_Agent_SM2>255</SNMP_Agent_SM2>"
    "<SNMP_Agent_SM3>255</SNMP_Agent_SM3><SNMP_Agent_SM4>0</SNMP_Agent_SM4>"
    "<SNMP_Agent_GAT1>192</SNMP_Agent_GAT1><SNMP_Agent_GAT2>168</SNMP_Agent_GAT2>"
    "<SNMP_Agent_GAT3>0</SNMP_Agent_GAT3><SNMP_Agent_GAT4>1</SNMP_Agent_GAT4>"
    "<SNMP_Agent_EN_GAT>0</SNMP_Agent_EN_GAT>"
    "<SNMP_Agent_Name_of_Station>devicename1</SNMP_Agent_Name_of_Station>"
    "<SNMP_Agent_Contact/><SNMP_Agent_Location/>"
    "<SNMP_Agent_VERSION1>0</SNMP_Agent_VERSION1><SNMP_Agent_VERSION2>0</SNMP_Agent_VERSION2>"
    "<SNMP_Agent_VERSION3>0</SNMP_Agent_VERSION3>"
    "<SNMP_Agent_VER3_USER/>"
    "<SNMP_Agent_VER3_SECURITY_LEVEL>NoAuthority NoPrivacy</SNMP_Agent_VER3_SECURITY_LEVEL>"
    "<SNMP_Agent_VER3_AUTHORITY/>"
    "<SNMP_Agent_VER3_AUTHORITY_MODE>MD5</SNMP_Agent_VER3_AUTHORITY_MODE>"
    "<SNMP_Agent_VER3_PRIVACY/>"
    "<SNMP_Agent_VER3_PRIVACY_MODE>DES</SNMP_Agent_VER3_PRIVACY_MODE>"
    "</Par_Gen><!--SW_VERSION = 1.001-->";

}  // namespace

TEST_F(ParGenFile, MissingFileGivesDefaultsAndDefaultsSaveAsTheFullKeyList)
{
    // With no file at all the status is Missing and the data are the defaults.
    const TParGen_Load_Result loaded = Load_ParGen(file_);
    EXPECT_EQ(loaded.Status, TParGen_Load_Status::Missing);
    EXPECT_EQ(loaded.Data, TParGen_Data());

    // An older file with a key the table does not know is replaced whole.
    Write("<Par_Gen><Old_Key>x</Old_Key></Par_Gen>");
    // Saving the defaults replaces the old file whole, so the unknown key is gone and the text
    // equals the full default list.
    ASSERT_EQ(Save_ParGen(file_, loaded.Data), "");
    EXPECT_EQ(Read(), Default_File_Text);
    // The save leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(dir_ / "ParGen.xml.tmp"));
    // The key table runs from the first controller octet to the agent's privacy mode, 39 keys in
    // all.
    EXPECT_EQ(ParGen_Keys().size(), 39u);
    EXPECT_EQ(ParGen_Keys().front(), "PROFINET_Master_IP1");
    EXPECT_EQ(ParGen_Keys().back(), "SNMP_Agent_VER3_PRIVACY_MODE");
}

TEST_F(ParGenFile, ReadsOddFilesTolerantly)
{
    using Expect = std::function<void(TParGen_Data&)>;  // turns the defaults into the expected record
    struct Case { const char* name; std::string xml; Expect expect; };
    // Each case's lambda turns a default record into the expected one, and an empty lambda means
    // the file must load as the defaults.
    const Case cases[] = {
        {"one key", "<Par_Gen><SNMP_Agent_IP4>7</SNMP_Agent_IP4></Par_Gen>",
         [](TParGen_Data& d) { d.FSNMP_Agent_IP[3] = "7"; }},
        {"empty root", "<Par_Gen/>", [](TParGen_Data&) {}},
        {"other root name", "<Anything><PROFINET_Master_IP1>10</PROFINET_Master_IP1></Anything>",
         [](TParGen_Data& d) { d.FPROFINET_Master_IP[0] = "10"; }},
        {"octets kept as typed", "<Par_Gen><PROFINET_Master_IP2>010</PROFINET_Master_IP2>"
                                 "<PROFINET_Master_IP3>300</PROFINET_Master_IP3><SNMP_Agent_SM1> 5 </SNMP_Agent_SM1>"
                                 "<SNMP_Agent_GAT2>abc</SNMP_Agent_GAT2></Par_Gen>",
         [](TParGen_Data& d) {
             // Out-of-range, padded and non-numeric octets are loaded unchanged; judging them is
             // left to Controllo_Dati.
             d.FPROFINET_Master_IP[1] = "010";
             d.FPROFINET_Master_IP[2] = "300";
             d.FSNMP_Agent_SM[0] = " 5 ";
             d.FSNMP_Agent_GAT[1] = "abc";
         }},
        {"only exact 1 is on", "<Par_Gen><SNMP_Agent_VERSION1>yes</SNMP_Agent_VERSION1><SNMP_Agent_VERSION2/>"
                               "<SNMP_Agent_VERSION3>1</SNMP_Agent_VERSION3><SNMP_Agent_EN_GAT>1 </SNMP_Agent_EN_GAT>"
                               "<PROFINET_Master_EN_GAT>true</PROFINET_Master_EN_GAT></Par_Gen>",
         [](TParGen_Data& d) { d.FSNMP_Agent_Version3 = true; }},
        {"choices by keyword", "<Par_Gen><SNMP_Agent_VER3_SECURITY_LEVEL> authority privacy </SNMP_Agent_VER3_SECURITY_LEVEL>"
                               "<SNMP_Agent_VER3_AUTHORITY_MODE>sha</SNMP_Agent_VER3_AUTHORITY_MODE>"
                               "<SNMP_Agent_VER3_PRIVACY_MODE> Aes</SNMP_Agent_VER3_PRIVACY_MODE></Par_Gen>",
         [](TParGen_Data& d) {
             // Keywords are matched with the surrounding blanks trimmed and case ignored, as "
             // authority privacy ", "sha" and " Aes" show.
             d.FSNMP_Agent_Security_Level = TSecurity_Level::Authority_Privacy;
             d.FSNMP_Agent_Authority_Mode = TAuth_Mode::SHA;
             d.FSNMP_Agent_Privacy_Mode = TPrivacy_Mode::AES;
         }},
        {"unknown choices fall back", "<Par_Gen><SNMP_Agent_VER3_SECURITY_LEVEL>High</SNMP_Agent_VER3_SECURITY_LEVEL>"
                                      "<SNMP_Agent_VER3_AUTHORITY_MODE>SHA1</SNMP_Agent_VER3_AUTHORITY_MODE>"
                                      "<SNMP_Agent_VER3_PRIVACY_MODE>3DES</SNMP_Agent_VER3_PRIVACY_MODE></Par_Gen>",
         [](TParGen_Data&) {}},
        {"names are case-sensitive, first match wins",
         "<Par_Gen><snmp_agent_ip1>1</snmp_agent_ip1><SNMP_Agent_IP1>2</SNMP_Agent_IP1><SNMP_Agent_IP1>3</SNMP_Agent_IP1></Par_Gen>",
         [](TParGen_Data& d) { d.FSNMP_Agent_IP[0] = "2"; }},
        {"element with children keeps the default",
         "<Par_Gen><PROFINET_Master_NAME_STA><b>x</b></PROFINET_Master_NAME_STA></Par_Gen>", [](TParGen_Data&) {}},
        {"empty element is an empty value", "<Par_Gen><PROFINET_Master_NAME_STA/><SNMP_Agent_IP1></SNMP_Agent_IP1></Par_Gen>",
         [](TParGen_Data& d) {
             // An empty element sets an empty value rather than keeping the default.
             d.FPROFINET_Master_Name_Station = "";
             d.FSNMP_Agent_IP[0] = "";
         }},
        {"indented, declared, commented, CDATA and entities",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<Par_Gen>\n  <SNMP_Agent_Contact><![CDATA[a<b]]></SNMP_Agent_Contact>\n"
         "  <SNMP_Agent_Location>x &amp; y</SNMP_Agent_Location>\n  <SNMP_Agent_VER3_USER>  </SNMP_Agent_VER3_USER>\n</Par_Gen>\n",
         [](TParGen_Data& d) {
             // CDATA and entities are decoded, and a text of blanks only is kept as it is, unlike
             // the trimmed choice keywords.
             d.FSNMP_Agent_Contact = "a<b";
             d.FSNMP_Agent_Location = "x & y";
             d.FSNMP_Agent_User = "  ";
         }},
    };
    // The same file is rewritten for each case, and each load starts from it alone.
    for (const auto& c : cases) {
        Write(c.xml);
        const TParGen_Load_Result loaded = Load_ParGen(file_);
        TParGen_Data expected;
        c.expect(expected);
        EXPECT_EQ(loaded.Status, TParGen_Load_Status::Ok) << c.name;
        EXPECT_TRUE(loaded.Data == expected) << c.name;
    }
}

TEST_F(ParGenFile, SaveThenLoadKeepsEveryValue)
{
    TParGen_Data d;
    // Invalid octets such as abc, the empty string, 300 and 010 are saved unchecked and must load
    // back exactly.
    d.FPROFINET_Master_IP = {"10", "0", "0", "1"};
    d.FPROFINET_Master_SM = {"255", "255", "0", "0"};
    d.FPROFINET_Master_GAT = {"abc", "", "300", "010"};
    d.FPROFINET_Master_EN_GAT = true;
    d.FPROFINET_Master_Name_Station = "plc-1.line";
    d.FSNMP_Agent_IP = {"172", "16", "1", "2"};
    d.FSNMP_Agent_SM = {"255", "240", "0", "0"};
    d.FSNMP_Agent_GAT = {"172", "16", "0", "254"};
    d.FSNMP_Agent_EN_GAT = true;
    d.FSNMP_Agent_Name_Station = "";
    // These texts mix XML special characters, quotes, non-ASCII UTF-8 bytes and a tab, and
    // Authority holds comment and CDATA closers; each must come back byte for byte.
    d.FSNMP_Agent_Contact = "J. M\xC3\xBCller <ops>";
    d.FSNMP_Agent_Location = "Hall \"B\" & 'C'";
    d.FSNMP_Agent_Version1 = true;
    d.FSNMP_Agent_Version3 = true;
    d.FSNMP_Agent_User = "admin\xE2\x82\xAC";
    d.FSNMP_Agent_Security_Level = TSecurity_Level::Authority_NoPrivacy;
    d.FSNMP_Agent_Authority = "]]> --> <!--";
    d.FSNMP_Agent_Authority_Mode = TAuth_Mode::SHA;
    d.FSNMP_Agent_Privacy = "tab\there";
    d.FSNMP_Agent_Privacy_Mode = TPrivacy_Mode::AES;

    ASSERT_EQ(Save_ParGen(file_, d), "");
    const TParGen_Load_Result loaded = Load_ParGen(file_);
    EXPECT_EQ(loaded.Status, TParGen_Load_Status::Ok);
    EXPECT_TRUE(loaded.Data == d);
    // The authority mode is written as its keyword.
    EXPECT_NE(Read().find("<SNMP_Agent_VER3_AUTHORITY_MODE>SHA<"), std::string::npos);
}

TEST_F(ParGenFile, MalformedOrUnreadableFileIsReportedWithDefaults)
{
    // A mismatched end tag, an empty file, plain text, an unclosed root, a comment only, and a NUL
    // byte inside the root; the explicit length 20 keeps the NUL in the string.
    const std::string bad_files[] = {"<Par_Gen><SNMP_Agent_IP4>7</Par_Gen>", "", "not xml at all",
                                     "<Par_Gen><SNMP_Agent_IP4>7</SNMP_Agent_IP4>", "<!-- only a comment -->",
                                     std::string("<Par_Gen>\x00</Par_Gen>", 20)};
    for (const std::string& bad : bad_files) {
        Write(bad);
        const TParGen_Load_Result loaded = Load_ParGen(file_);
        EXPECT_EQ(loaded.Status, TParGen_Load_Status::Malformed) << bad;
        EXPECT_NE(loaded.Message.find(file_.string()), std::string::npos) << loaded.Message;
        EXPECT_TRUE(loaded.Data == TParGen_Data()) << bad;
    }

    // A folder where the file should be, and a link that leads round in a circle.
    for (const auto& make : {std::function<void()>([&] { fs::create_directory(file_); }),
                             std::function<void()>([&] { fs::create_symlink(file_, file_); })}) {
        // remove_all clears whatever the previous round made, whether a folder or a link.
        fs::remove_all(file_);
        make();
        // Both a folder and a link to itself are reported as Malformed with the file's name, not
        // as Missing.
        const TParGen_Load_Result loaded = Load_ParGen(file_);
        EXPECT_EQ(loaded.Status, TParGen_Load_Status::Malformed);
        EXPECT_NE(loaded.Message.find(file_.string()), std::string::npos) << loaded.Message;
    }
}

// A hand-edited file in an 8-bit Western code page reads through the windows-1252 table; texts are
// always UTF-8.
TEST_F(ParGenFile, EightBitFilesAreReadAsWindows1252)
{
    struct Case {
        const char* what;
        std::string head;  // declaration or byte order mark before the root
        std::string contact_bytes;
        std::string contact;
    };
    const std::string latin = "\x80 Caf\xe9 \xa4";  // euro sign, e acute, currency sign in windows-1252
    const std::string utf8 = "\xE2\x82\xAC Caf\xC3\xA9 \xC2\xA4";
    // Bytes that are not valid UTF-8 are read through the windows-1252 table, whatever the
    // declaration or byte order mark says, and ISO-8859-1 is read the same way. Valid UTF-8 stays
    // unchanged, and a reference to a lone surrogate still loads as Ok.
    const Case cases[] = {
        {"declared windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", latin, utf8},
        {"declared ISO-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?>", latin, utf8},
        {"undeclared, not UTF-8", "", latin, utf8},
        {"declared UTF-8, bytes are not", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", latin, utf8},
        {"UTF-8 mark, bytes are not", "\xEF\xBB\xBF", latin, utf8},
        {"undeclared UTF-8 stays UTF-8", "", utf8, utf8},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", utf8, utf8},
        {"a lone surrogate by reference", "", "a&#xD800;b", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
    };
    for (const Case& c : cases) {
        Write(c.head + "<Par_Gen><SNMP_Agent_Contact>" + c.contact_bytes +
              "</SNMP_Agent_Contact><SNMP_Agent_IP4>7</SNMP_Agent_IP4></Par_Gen>");
        const TParGen_Load_Result loaded = Load_ParGen(file_);
        EXPECT_EQ(loaded.Status, TParGen_Load_Status::Ok) << c.what << ": " << loaded.Message;
        EXPECT_EQ(loaded.Data.FSNMP_Agent_Contact, c.contact) << c.what;
        // The IP key after the contact shows that reading goes on normally past the converted
        // text.
        EXPECT_EQ(loaded.Data.FSNMP_Agent_IP[3], "7") << c.what;
    }

    // Another 8-bit encoding, with bytes that are no UTF-8: refused, naming the file and the encoding.
    Write("<?xml version=\"1.0\" encoding=\"KOI8-R\"?><Par_Gen><SNMP_Agent_Contact>\xF0\xD2</SNMP_Agent_Contact></Par_Gen>");
    // A declared 8-bit encoding other than these, with bytes that are not UTF-8, is refused; the
    // message names the file and the encoding in lower case.
    const TParGen_Load_Result refused = Load_ParGen(file_);
    EXPECT_EQ(refused.Status, TParGen_Load_Status::Malformed);
    EXPECT_NE(refused.Message.find(file_.string()), std::string::npos) << refused.Message;
    EXPECT_NE(refused.Message.find("koi8-r"), std::string::npos) << refused.Message;
    EXPECT_EQ(refused.Data, TParGen_Data());
}

TEST_F(ParGenFile, FailedSaveNamesTheFile)
{
    // The parent folder does not exist, so the save fails, and the error names the full path.
    const fs::path nowhere = dir_ / "missing_folder" / "ParGen.xml";
    const std::string error = Save_ParGen(nowhere, TParGen_Data());
    EXPECT_NE(error.find(nowhere.string()), std::string::npos) << error;
}

TEST_F(ParGenFile, FailedSaveLeavesNothingBehind)
{
    // A non-empty folder stands where the file goes.
    fs::create_directories(file_ / "keep");  // a folder where the file goes: the final rename fails
    EXPECT_NE(Save_ParGen(file_, TParGen_Data()), "");
    // Only that folder remains in the directory, with no temporary file left over.
    EXPECT_EQ(Names_In(dir_), std::set<std::string>{"ParGen.xml"});
    // The folder and its content are left untouched.
    EXPECT_TRUE(fs::is_directory(file_ / "keep"));
}

TEST_F(ParGenFile, ReadOnlyFileIsRefusedAndKept)
{
    // Root would ignore the read-only mode, so as root the test reruns itself as an ordinary user.
    RUN_AS_ORDINARY_USER();
    Write(Default_File_Text);
    fs::permissions(file_, fs::perms(0444));
    TParGen_Data changed;
    changed.FSNMP_Agent_Contact = "someone else";
    // The error gives the path and the system's reason for the refusal.
    EXPECT_EQ(Save_ParGen(file_, changed), "Cannot write the file " + file_.string() + ": Permission denied");
    // The read-only file keeps its old content, and no temporary file remains.
    EXPECT_EQ(Read(), Default_File_Text);
    EXPECT_EQ(Names_In(dir_), std::set<std::string>{"ParGen.xml"});
}
