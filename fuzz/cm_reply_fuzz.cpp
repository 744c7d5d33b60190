// A device's answer comes from the wire: any datagram must give a reply or an error, never a
// crash or a read past its end. The bytes are read as a whole datagram and, again, as the
// argument blocks of each kind of answer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "pnio/cm_calls.h"
#include "pnio/dce_rpc.h"
#include "pnio/pnio_status.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const dce_rpc::TReply reply = dce_rpc::Parse_Reply(bytes);
    if (reply.Ok()) {
        PNIO_Status_Text(reply.Status);
        Parse_Connect_Reply(reply.Blocks);
    }
    const TConnect_Reply connect = Parse_Connect_Reply(bytes);
    for (const TModule_Diff& module : connect.Modules) {
        Module_State_Text(module.State);
        for (const TSubmodule_Diff& submodule : module.Submodules) Submodule_State_Text(submodule.State);
    }
    const TWrite_Reply write = Parse_Write_Reply(bytes);
    PNIO_Status_Text(write.Status);
    Check_Release_Reply(bytes, TUuid{});
    return 0;
}
