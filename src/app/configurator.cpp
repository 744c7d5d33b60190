#include "app/configurator.h"

#include <QDialog>

#include "image/image_compiler.h"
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
    main_window_ = std::make_unique<TFPlivornFirmWare>(ws, messages);
    options_ = std::make_unique<TFSoftOptions>(ws, messages, main_window_.get());
    boot_ = std::make_unique<TFBoot>(ws, messages, main_window_.get(), echo);
    pargen_ = std::make_unique<TFParGen>(ws, messages, main_window_.get());
    snmp_trap_ = std::make_unique<TFSNMP_Trap_Access>(ws, messages, main_window_.get());
    mib_ = std::make_unique<TMIB_Generator_Step>(ws, messages, main_window_.get());
    update_timer_ = std::make_unique<UpdateCheckTimer>(ws, main_window_->LL_Update);

    TFPlivornFirmWare& main = *main_window_;
    main.Set_Lang_Of_Screens = {
        [this] { options_->Set_Lang(); },
        [this] { boot_->Set_Lang(); },
        [this] { pargen_->Set_Lang(); },
        [this] { snmp_trap_->Set_Lang(); },
        [this] { update_timer_->Set_Lang(); },
    };
    options_->Change_Language = [&main] { main.Change_Language(); };
    main.On_Options = [this] { return options_->exec() == QDialog::Accepted; };
    main.On_Options_Accepted = [this] { update_timer_->Apply_Rule(); };
    main.On_Prm_Gen = [this] { pargen_->exec(); };
    main.On_SNMP_Trap = [this] { snmp_trap_->exec(); };
    main.On_SNMP_MIB = [this] { mib_->Generate_MIB(); };
    main.On_Update_Device = [this] { Update_Device(); };
    update_timer_->Apply_Rule();
}

TConfigurator::~TConfigurator() = default;

void TConfigurator::Update_Device()
{
    const TImage_Result image = Compile_Image(ws_.Project_Dir);
    std::string failure = image.Error;
    if (failure.empty()) failure = Write_Image_Files(ws_.Project_Dir, image.Banks);
    if (!failure.empty()) {
        messages_.Error(failure);
        return;
    }
    boot_->Form_Type = 1;
    boot_->exec();
}
