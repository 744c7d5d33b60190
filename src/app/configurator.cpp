/*
 * Builds every screen of one run, mostly parented to the main window, and wires the main window's
 * callbacks to them. Language changes fan out to each screen, menu steps open the matching dialog,
 * and the network editor reaches the catalog, the scan and the connection test through callbacks.
 * The catalog is filled in the background from the main window's first show, and the loader
 * reaches the window only through queued calls. Update_Device compiles and writes the images
 * before it opens the update screen.
 */
#include "app/configurator.h"

#include <QDialog>
#include <QMetaObject>

#include "catalog/catalog_loader.h"
#include "catalog/screens/catalog_screen.h"

#include "image/image_compiler.h"
#include "network/screens/network_access.h"
#include "online/screens/dcp_scan.h"
#include "online/screens/connection_test_dialog.h"
#include "pargen/screens/pargen_editor.h"
#include "snmp/screens/mib_generator_step.h"
#include "snmp/screens/snmp_trap_access.h"
#include "update/screens/boot.h"
#include "shell/screens/main_window.h"
#include "shell/screens/soft_options.h"
#include "shell/screens/update_check_timer.h"

TConfigurator::TConfigurator(TWorkspace& ws, MessageSink& messages, IcmpEchoClient* echo)
    : ws_(ws), messages_(messages)
{
    // The main window is created first, since the screens below take it as their parent.
    main_window_ = std::make_unique<TFPlivornFirmWare>(ws, messages);
    options_ = std::make_unique<TFSoftOptions>(ws, messages, main_window_.get());
    boot_ = std::make_unique<TFBoot>(ws, messages, main_window_.get(), echo);
    pargen_ = std::make_unique<TFParGen>(ws, messages, main_window_.get());
    snmp_trap_ = std::make_unique<TFSNMP_Trap_Access>(ws, messages, main_window_.get());
    catalog_ = std::make_unique<TPROFINET_Catalog>();
    catalog_screen_ = std::make_unique<TFPROFINETCatalog>(ws, *catalog_, messages, main_window_.get());
    mib_ = std::make_unique<TMIB_Generator_Step>(ws, messages, main_window_.get());
    network_ = std::make_unique<TFPROFINET_Network_Access>(ws, messages, main_window_.get());
    // The scan screen is parented to the network editor, so the editor must already exist.
    dcp_scan_ = std::make_unique<TFDcp_Scan>(ws, messages, network_.get());
    update_timer_ = std::make_unique<UpdateCheckTimer>(ws, main_window_->LL_Update);

    TFPlivornFirmWare& main = *main_window_;
    // connection_test_ is created further down, but these lambdas read the member only when
    // called, so it is set by then.
    main.Set_Lang_Of_Screens = {
        [this] { options_->Set_Lang(); },
        [this] { boot_->Set_Lang(); },
        [this] { pargen_->Set_Lang(); },
        [this] { network_->Set_Lang(); },
        [this] { dcp_scan_->Set_Lang(); },
        [this] { connection_test_->Set_Lang(); },
        [this] { snmp_trap_->Set_Lang(); },
        [this] { update_timer_->Set_Lang(); },
    };
    options_->Change_Language = [&main] { main.Change_Language(); };
    main.On_Options = [this] { return options_->exec() == QDialog::Accepted; };
    main.On_Options_Accepted = [this] { update_timer_->Apply_Rule(); };
    main.On_Prm_Gen = [this] { pargen_->exec(); };
    main.On_SNMP_Trap = [this] { snmp_trap_->exec(); };
    main.On_SNMP_MIB = [this] { mib_->Generate_MIB(); };
    main.On_PROFINET_Access = [this] { network_->exec(); };
    network_->Pick_From_Catalog = [this] { return Pick_From_Catalog(); };
    network_->Scan_Network = [this] { dcp_scan_->Show_For(network_->List_PROFINET_Device); };
    // The matches need the whole catalog: a scan early in the run waits for the loader.
    dcp_scan_->Catalog = [this]() -> const TPROFINET_Catalog* {
        // Before the first show there is no loader and the catalog is returned as it is.
        // Afterwards Wait blocks the scan until loading ends.
        if (catalog_loader_) catalog_loader_->Wait();
        return catalog_.get();
    };
    connection_test_ = std::make_unique<TFConnection_Test>(network_.get());
    network_->Test_Connection = [this](const std::string& network_text, uint32_t position) {
        connection_test_->Prepare(ws_.Project_Dir, network_text, position);
        connection_test_->exec();
    };
    main.On_Update_Device = [this] { Update_Device(); };
    main.On_First_Show = [this] { Start_Catalog_Loader(); };
    // The update rule is applied once at start and again each time the options are accepted.
    update_timer_->Apply_Rule();
}

// The loader is stopped in the destructor body, before any member it writes to or queues calls for
// is destroyed.
TConfigurator::~TConfigurator() { catalog_loader_.reset(); }

void TConfigurator::Start_Catalog_Loader()
{
    // The loader never waits for the window: its steps are queued to the window's thread, and
    // dropped if the window is gone. Closing the program stops it and waits for it.
    TFPlivornFirmWare* main = main_window_.get();
    // Each step is wrapped as a queued call, so it runs on the main window's thread instead of the
    // loader's.
    const auto on_window = [main](auto step) { QMetaObject::invokeMethod(main, step, Qt::QueuedConnection); };
    TPROFINETCatLoad::Steps steps;
    steps.Start_Step = [on_window, main] { on_window([main] { main->Show_Loading_Indicator(true); }); };
    steps.Progress = [on_window, main](size_t done, size_t total) {
        on_window([main, done, total] { main->Show_Loading_Progress(done, total); });
    };
    steps.End_Step = [on_window, main] { on_window([main] { main->Show_Loading_Indicator(false); }); };
    // The steps are moved into the loader, which fills *catalog_ from the catalog folder.
    catalog_loader_ = std::make_unique<TPROFINETCatLoad>(ws_.Catalog_Dir, *catalog_, std::move(steps));
}

std::optional<TCatalog_Choice> TConfigurator::Pick_From_Catalog()
{
    TFPROFINETCatalog& screen = *catalog_screen_;
    // A cancelled dialog, or one with no description chosen, gives nothing.
    if (screen.exec() != QDialog::Accepted || !screen.Selected_GSDML) return std::nullopt;
    const TGSDML& description = *screen.Selected_GSDML;
    return TCatalog_Choice{description.FGSDML_Path, description.FGSDML_FileName, screen.Selected_Device,
                           screen.Selected_CategoryRef};
}

void TConfigurator::Update_Device()
{
    const TImage_Result image = Compile_Image(ws_.Project_Dir);
    std::string failure = image.Error;
    // The images are written only after a clean compile, so failure holds the first error met.
    if (failure.empty()) failure = Write_Image_Files(ws_.Project_Dir, image.Banks);
    // A configuration that cannot be compiled or written still lets the firmware alone be sent.
    if (!failure.empty()) messages_.Error(failure);
    // Warnings are joined one per line and shown only when nothing failed.
    if (failure.empty() && !image.Warnings.empty()) {
        std::string text;
        for (const std::string& warning : image.Warnings) text += (text.empty() ? "" : "\n") + warning;
        messages_.Warning(text);
    }
    boot_->Banks_Ready = failure.empty();
    boot_->Form_Type = 1;
    boot_->exec();
}
