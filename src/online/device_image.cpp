/*
 * Produces, for one device position, the data the converter would use to connect it, and turns
 * that data into a Connect request. Load_Device_Image runs the PROFINET pass and the area build
 * and reads the controller name from the ParGen data. It then copies the position's submodules, IO
 * relations and records into the image. Build_Connect_Request reads those tables back through
 * cm_api to fill the request. Any step that fails returns its message instead.
 */
#include "online/device_image.h"

#include <algorithm>
#include <memory>

#include "gsdml/document.h"
#include "gsdml/modules.h"
#include "image/image_layout.h"
#include "image/profinet_pass.h"
#include "pargen/pargen_data.h"
#include "pnio/cm_api_data.h"
#include "shell/workspace.h"

namespace {

bool offers_advanced_startup(const TGSDML& gsdml, const TNetwork_Device& device)
{
    const TApplicationProcess& process = gsdml.ProfileBody.ApplicationProcess;
    if (!process.DeviceAccessPointList) return false;
    const TDeviceAccessPointItem* dap =
        process.DeviceAccessPointList->Get_DeviceAccessPointItem(device.DeviceName, device.DeviceCategoryRef, gsdml);
    if (!dap || !dap->SystemDefinedSubmoduleList) return false;
    const auto& relations = dap->SystemDefinedSubmoduleList->InterfaceSubmoduleItem.ApplicationRelationsIntSubItem;
    // This is a substring test: any start-up mode text containing "Advanced" counts.
    return relations && relations->FStartupMode.find("Advanced") != std::string::npos;
}

}  // namespace

std::string Load_Device_Image(const std::filesystem::path& project_dir, uint32_t position, TDevice_Image& image)
{
    TWorkspace files;
    files.Project_Dir = project_dir;
    files.Set_Files();

    const std::unique_ptr<TPROFINET_Pass> pass = Run_PROFINET_Pass(files);
    // A pass error ends the load before any device is looked for.
    if (!pass->Error.empty()) return pass->Error;
    const auto compiled = std::find_if(pass->Devices.begin(), pass->Devices.end(),
                                       [&](const TCompiled_Device& d) { return d.Position == position; });
    // Two causes are told apart. One is a position beyond the network's devices, such as 5 in a
    // network of 5. The other is a device left out of the image for want of a usable description.
    if (compiled == pass->Devices.end()) {
        if (position >= pass->Network.Devices.size())
            return "The network has no device " + std::to_string(position) + " (it has " +
                   std::to_string(pass->Network.Devices.size()) + ", counted from 0)";
        return "Device " + std::to_string(position) + " is not compiled into the image: no usable description";
    }

    TPROFINET_Area area;
    area.Reset_PROFINET_Tables();
    const TPROFINET_Build_Result built = area.Build_PROFINET_Area(files, image_layout::PROFINET_Area_Address);
    if (!built.Error.empty()) return built.Error;

    const TParGen_Load_Result pargen = Load_ParGen(files.File_ParGen);
    // Only a malformed ParGen file stops the load; with any other status the controller name is
    // whatever the loaded data holds.
    if (pargen.Status == TParGen_Load_Status::Malformed) return pargen.Message;

    // The area's tables are indexed by the device position.
    const TPROFINET_Master_Rule& rule = area.Rules[position];
    image.Position = position;
    image.Name_Of_Station = compiled->Device->NameOfStation;
    image.IP_Address = rule.IP_Address;
    image.Controller_Name = pargen.Data.FPROFINET_Master_Name_Station;
    image.Advanced_Startup = offers_advanced_startup(*compiled->GSDML, *compiled->Device);
    image.Vendor_ID = compiled->GSDML->ProfileBody.DeviceIdentity.FVendorID;
    image.Device_ID = compiled->GSDML->ProfileBody.DeviceIdentity.FDeviceID;
    // The entries are moved out of the area, which is dropped on return.
    image.Expected = std::move(area.Expected_Submodules[position].Entries);
    image.IO_Relations = std::move(area.IO_Relations[position].Entries);
    image.Records = std::move(area.Parameter_Records[position].Entries);
    // These checks come after the image is filled, so on these two errors the caller's image
    // already holds the device's data.
    if (image.Name_Of_Station.empty()) return "Device " + std::to_string(position) + " has no name of station";
    if (image.IO_Relations.empty())
        return "Device " + std::to_string(position) + " has no submodule to exchange data with";
    return {};
}

std::string Build_Connect_Request(const TDevice_Image& image, TAR_Request ar, TConnect_Request& request)
{
    ar.Station_Name = image.Controller_Name;
    ar.Advanced_Startup = image.Advanced_Startup;
    // The request is cleared first, so nothing from its earlier content survives, even when an
    // error returns part way.
    request = {};
    request.AR = std::move(ar);

    std::vector<cm_api::TModule> expected;
    // Every API's modules are collected before any IO relation is read, because each frame length
    // is computed against all expected modules together.
    for (const TESMB_API_Description& slot : image.Expected) {
        std::string error;
        std::vector<cm_api::TModule> modules = cm_api::Read_Expected(slot.NumerofApi, slot.Data, error);
        if (!error.empty()) return error;
        expected.insert(expected.end(), modules.begin(), modules.end());
        request.Expected.push_back({slot.NumerofApi, slot.Data});
    }

    for (const TIOCR_API_Description& relation : image.IO_Relations) {
        std::string error;
        const std::vector<cm_api::TObject> objects = cm_api::Read_IOCR(relation.Num_Api, relation.Data, error);
        if (!error.empty()) return error;
        // Any relation type other than IOCR_Input is treated as output when its length is
        // computed.
        const bool input = relation.IOCR == cm_call::IOCR_Input;
        const size_t length = cm_api::Frame_Length(input, objects, expected, error);
        if (!error.empty()) return error;
        TIOCR_Request iocr;
        iocr.Type = relation.IOCR;
        iocr.Reference = relation.IOCR;  // one relation of each type: its type names it
        // The image holds no frame length; the converter sends the frame its IO data fills,
        // padded to the shortest frame the wire carries.
        iocr.Data_Length = static_cast<uint16_t>(std::max<size_t>(length, cm_call::Minimum_Data_Length));
        iocr.Frame_ID = relation.FrameID;
        iocr.Send_Clock_Factor = relation.SendClockFactor;
        iocr.Reduction_Ratio = relation.ReductionRate;
        iocr.Watchdog_Factor = relation.WatchDogRatio;
        iocr.Data_Hold_Factor = relation.DataHoldFactor;
        iocr.Tag_Header = relation.IOCRTagHeader;
        iocr.Number_Of_APIs = relation.Num_Api;
        // The APIs' data is taken as the image holds it, together with its count.
        iocr.APIs = relation.Data;
        request.IOCRs.push_back(std::move(iocr));
    }
    return {};
}
