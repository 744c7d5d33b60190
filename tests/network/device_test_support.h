/*
 * Decodes description files or inline XML into shared descriptions and builds devices from them in
 * the editor's order. It also offers the lookups and checks that the device tests share. The
 * lookups report a test failure but still return a static empty object, so a test keeps running
 * after a missing slot or subslot. Expect_References_Owned holds the copy tests to the rule that
 * every reference points into the device's own lists.
 */
#pragma once
// Building devices from descriptions for the model's tests.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gsdml/document.h"
#include "network/profinet_device.h"

namespace device_test {

// The decoded description file `name` of `folder`; fails the test when it does not decode.
inline std::shared_ptr<const TGSDML> Decode_File(const std::filesystem::path& folder, const std::string& name)
{
    // Decoding is checked with EXPECT, not ASSERT, so the document is returned even when it fails
    // to decode, and the caller goes on with whatever it holds.
    auto doc = std::make_shared<TGSDML>();
    // Appending an empty path gives the folder a trailing separator, and the folder is passed to
    // Decode_GSDML in that form.
    EXPECT_TRUE(doc->Decode_GSDML((folder / "").string(), name)) << name << ": " << doc->Last_Error;
    return doc;
}

inline std::shared_ptr<const TGSDML> Decode_Text(const std::string& xml)
{
    auto doc = std::make_shared<TGSDML>();
    EXPECT_TRUE(doc->Decode_GSDML_Buffer(xml.data(), xml.size())) << doc->Last_Error;
    return doc;
}

inline std::shared_ptr<const TGSDML> Modular_Device()
{
    return Decode_File(std::filesystem::path(FIXTURES_DIR) / "network", "modular_device.xml");
}

// A device as the network editor makes one: names first, then the description, then the build.
inline TPROFINET_Device Build(std::shared_ptr<const TGSDML> doc, const std::string& name,
                              const std::string& category = "")
{
    TPROFINET_Device device;
    device.FDeviceName = name;
    device.FDeviceCategoryRef = category;
    // The description is moved into the device before ReadInfoFromGSDML, which runs last, once the
    // name, category and description are in place.
    device.SetGSDML(std::move(doc));
    device.ReadInfoFromGSDML();
    return device;
}

inline TPROFINET_Device Modular_Head() { return Build(Modular_Device(), "Modular Head", "CAT_HEAD"); }

inline std::vector<int32_t> Slot_Numbers(const TPROFINET_Device& device)
{
    std::vector<int32_t> numbers;
    for (const auto& slot : device.SlotList) numbers.push_back(slot->FSlotNum);
    return numbers;
}

template <class List> std::vector<int32_t> Subslot_Numbers(const List& subslots)
{
    std::vector<int32_t> numbers;
    for (const auto& subslot : subslots) numbers.push_back(subslot->FSubslotNum);
    return numbers;
}

// The FIDs a list of module or submodule pointers refers to.
template <class List> std::vector<std::string> Ids(const List& list)
{
    std::vector<std::string> ids;
    // A null entry shows as "(none)", the same text Selected_Id gives for an unselected subslot.
    for (const auto* item : list) ids.push_back(item ? item->FID : "(none)");
    return ids;
}

inline const TPROFINET_Slot& Slot(const TPROFINET_Device& device, int32_t number)
{
    for (const auto& slot : device.SlotList)
        if (slot->FSlotNum == number) return *slot;
    // After reporting the failure, a static empty slot is returned, so the caller still gets a
    // valid reference and the test carries on.
    ADD_FAILURE() << "no slot " << number;
    static const TPROFINET_Slot none;
    return none;
}

template <class List> const TPROFINET_Subslot& Subslot(const List& subslots, int32_t number)
{
    for (const auto& subslot : subslots)
        if (subslot->FSubslotNum == number) return *subslot;
    ADD_FAILURE() << "no subslot " << number;
    static const TPROFINET_Subslot none;
    return none;
}

inline std::string Selected_Id(const TPROFINET_Subslot& subslot)
{
    return subslot.Selected_SubModule ? subslot.Selected_SubModule->FID : "(none)";
}

// Every reference of a slot or subslot points at a module or submodule the device owns.
inline void Expect_References_Owned(const TPROFINET_Device& device)
{
    std::set<const TPROFINET_Module*> modules;
    // Both the built lists and the Own lists of adopted copies count as owned.
    for (const auto* list : {&device.ModulesList, &device.OwnModules})
        for (const auto& m : *list) modules.insert(m.get());
    std::set<const TPROFINET_Submodule*> submodules;
    for (const auto* list : {&device.SubmoduleList, &device.OwnSubmodules})
        for (const auto& s : *list) submodules.insert(s.get());

    auto check_subslots = [&](const TPROFINET_SubslotList& subslots) {
        for (const auto& subslot : subslots) {
            if (subslot->Selected_SubModule) {
                EXPECT_TRUE(submodules.count(subslot->Selected_SubModule));
            }
            for (const auto* allowed : subslot->SubmodulesList) EXPECT_TRUE(submodules.count(allowed));
        }
    };
    for (const auto& slot : device.SlotList) {
        if (slot->Selected_Module) {
            EXPECT_TRUE(modules.count(slot->Selected_Module)) << "slot " << slot->FSlotNum;
        }
        for (const auto* allowed : slot->ModulesList) EXPECT_TRUE(modules.count(allowed)) << "slot " << slot->FSlotNum;
        check_subslots(slot->SubSlotList);
    }
    // Subslots held by the owned modules are checked too, not only those placed in slots.
    for (const auto* module : modules) check_subslots(module->SubslotsList);
}

}  // namespace device_test
