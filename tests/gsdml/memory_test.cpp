// What decoding asks of the heap: floods of list elements, and running out of memory.
// This executable's operator new is metered (and can be limited) here, so the tests see every
// allocation of the tree's containers and texts.
#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "gsdml_test_support.h"

using gsdml_test::Decode;
using gsdml_test::Default_Access_Point;
using gsdml_test::Description;

namespace {

std::atomic<size_t> heap_in_use{0};
std::atomic<size_t> heap_peak{0};
std::atomic<size_t> heap_limit{SIZE_MAX};

void* metered_allocation(size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const size_t size = malloc_usable_size(p);
    const size_t now = heap_in_use.fetch_add(size) + size;
    if (now > heap_limit.load()) {
        heap_in_use.fetch_sub(size);
        std::free(p);
        throw std::bad_alloc();
    }
    size_t peak = heap_peak.load();
    while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void metered_release(void* p)
{
    if (!p) return;
    heap_in_use.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

// Heap bytes the code under test takes at most above what is in use when the meter starts;
// with a limit, an allocation past it throws std::bad_alloc as a full heap would.
class Heap_Meter {
public:
    explicit Heap_Meter(size_t limit = SIZE_MAX) : start_(heap_in_use.load())
    {
        heap_peak = start_;
        if (limit != SIZE_MAX) heap_limit = start_ + limit;
    }
    ~Heap_Meter() { heap_limit = SIZE_MAX; }
    size_t Peak() const { return heap_peak.load() - start_; }

private:
    size_t start_;
};

// `count` copies of `element` inside `container`, placed among the application process's lists.
std::string Flood(const std::string& container, const std::string& element, size_t count, const std::string& first = "")
{
    std::string items = first;
    items.reserve(first.size() + element.size() * count);
    for (size_t i = 0; i < count; ++i) items += element;
    return "<" + container + ">" + items + "</" + container + ">";
}

const std::string usable_module = "<ModuleItem ID=\"M\"><ModuleInfo><Name/><InfoText/></ModuleInfo></ModuleItem>";

}  // namespace

// Every form that pairs with free(), so no allocation of one kind is released by another.
void* operator new(size_t n) { return metered_allocation(n); }
void* operator new[](size_t n) { return metered_allocation(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    try {
        return metered_allocation(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p) noexcept { metered_release(p); }
void operator delete[](void* p) noexcept { metered_release(p); }
void operator delete(void* p, size_t) noexcept { metered_release(p); }
void operator delete[](void* p, size_t) noexcept { metered_release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { metered_release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { metered_release(p); }

TEST(GsdmlMemory, ListFloodReservesInProportionToTheInput)
{
    // A few MB of list elements whose items never read (a module without ModuleInfo fails), with
    // and without a good item first; an access point's virtual submodules fail only their list.
    const std::string empty_submodule = "<VirtualSubmoduleItem/>";
    struct Case {
        const char* name;
        std::string xml;
    };
    const Case cases[] = {
        {"empty modules", Description(Default_Access_Point, Flood("ModuleList", "<ModuleItem/>", 250000))},
        {"one module, then empty ones",
         Description(Default_Access_Point, Flood("ModuleList", "<ModuleItem/>", 250000, usable_module))},
        {"empty submodules of an access point",
         Description(gsdml_test::Access_Point("ID=\"DAP\"", Flood("VirtualSubmoduleList", empty_submodule, 150000)))},
    };
    for (const Case& c : cases) {
        TGSDML doc;
        const Heap_Meter meter;
        Decode(doc, c.xml);
        EXPECT_LT(meter.Peak(), c.xml.size()) << c.name << ": " << c.xml.size() << " bytes of input";
    }
}

TEST(GsdmlMemory, RunningOutOfMemoryFailsTheDecodeOnly)
{
    // Half a million texts need far more than the 4 MB the heap is given.
    const std::string texts = Flood("PrimaryLanguage", "<Text TextId=\"T\" Value=\"v\"/>", 500000);
    std::string xml = Description(Default_Access_Point);
    xml.replace(xml.find("<PrimaryLanguage>"), std::string("<PrimaryLanguage></PrimaryLanguage>").size(), texts);
    {
        TGSDML doc;
        const Heap_Meter meter(4 << 20);
        EXPECT_FALSE(Decode(doc, xml));
        EXPECT_EQ(doc.Last_Error, "out of memory");
        EXPECT_FALSE(doc.ProfileBody.ApplicationProcess.DeviceAccessPointList) << "what was read is given back";
    }
    TGSDML doc;
    ASSERT_TRUE(Decode(doc, xml)) << doc.Last_Error;
    EXPECT_EQ(doc.ProfileBody.ApplicationProcess.ExternalTextList->PrimaryLanguage.TextList.size(), 500000u);
}
