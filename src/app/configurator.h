#pragma once
// The whole program's screens for one run: created once, in start-up order, and wired to the
// main window's steps.
#include <memory>
#include <optional>

#include "common/message_sink.h"
#include "network/network_edits.h"
#include "shell/workspace.h"

class TFPlivornFirmWare;
class TFSoftOptions;
class TFBoot;
class TFParGen;
class TFSNMP_Trap_Access;
class TMIB_Generator_Step;
class UpdateCheckTimer;
class IcmpEchoClient;
class TPROFINET_Catalog;
class TPROFINETCatLoad;
class TFPROFINETCatalog;
class TFPROFINET_Network_Access;
class TFDcp_Scan;
class TFConnection_Test;

class TConfigurator {
public:
    // `ws` is set up for the run; `echo` replaces the system's echo client (tests).
    TConfigurator(TWorkspace& ws, MessageSink& messages, IcmpEchoClient* echo = nullptr);
    ~TConfigurator();

    TFPlivornFirmWare& Main_Window() { return *main_window_; }
    TFSoftOptions& Options() { return *options_; }
    TFBoot& Boot() { return *boot_; }
    TFParGen& ParGen() { return *pargen_; }
    TFSNMP_Trap_Access& SNMP_Trap_Access() { return *snmp_trap_; }
    UpdateCheckTimer& Update_Timer() { return *update_timer_; }
    // The run's device catalog, filled in the background from the first show of the main window,
    // and its screen (open it only while the main window's loading indicator is hidden).
    TPROFINET_Catalog& Catalog() { return *catalog_; }
    TFPROFINETCatalog& Catalog_Screen() { return *catalog_screen_; }
    TMIB_Generator_Step& MIB_Generator() { return *mib_; }
    // Step 3's screen; it picks its devices through the catalog screen.
    TFPROFINET_Network_Access& Network() { return *network_; }
    // The network editor's "Scan network" screen.
    TFDcp_Scan& Dcp_Scan() { return *dcp_scan_; }

    // Step 6: compiles the active configuration, writes both images and shows the update screen.
    // A compile or write failure is shown, and the update screen then offers only the firmware;
    // what the images leave out is shown as warnings before the update screen opens.
    void Update_Device();

private:
    TWorkspace& ws_;
    MessageSink& messages_;
    std::unique_ptr<TFPlivornFirmWare> main_window_;
    std::unique_ptr<TFSoftOptions> options_;
    std::unique_ptr<TFBoot> boot_;
    std::unique_ptr<TFParGen> pargen_;
    std::unique_ptr<TFSNMP_Trap_Access> snmp_trap_;
    std::unique_ptr<TMIB_Generator_Step> mib_;
    std::unique_ptr<UpdateCheckTimer> update_timer_;
    std::unique_ptr<TPROFINET_Catalog> catalog_;
    std::unique_ptr<TFPROFINETCatalog> catalog_screen_;
    std::unique_ptr<TFPROFINET_Network_Access> network_;
    std::unique_ptr<TFDcp_Scan> dcp_scan_;  // after the editor, its parent
    std::unique_ptr<TFConnection_Test> connection_test_;  // a child of the network editor: destroyed first
    std::unique_ptr<TPROFINETCatLoad> catalog_loader_;  // last: stopped before anything it reaches goes

    void Start_Catalog_Loader();
    // Shows the catalog; the description file and access point picked, or nothing.
    std::optional<TCatalog_Choice> Pick_From_Catalog();
};
