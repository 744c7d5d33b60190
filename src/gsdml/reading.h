#pragma once
// The one reading pattern every description class follows. A class declares, once and as data,
// the attributes it takes and the children it reads (a `Schema`); `Read_Element` applies it:
//   - attributes first, matched by exact name; an absent attribute leaves the default;
//   - then the children in table order: a named child is the first child element of that name,
//     required / optional / presence flag, its reader's result chained or ignored;
//   - consecutive list entries (with the same container) share one walk over the child nodes,
//     each element going to the list of its name; comments and other names are skipped; the
//     first failing item is dropped and ends the walk with false.
// The reader only descends along the declared schema, so its depth is bounded by the class tree,
// never by the nesting of the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

#include "common/converters.h"
#include "common/float_rule.h"
#include "common/number_rule.h"

namespace gsdml {

template <class M> struct member_traits;
template <class C, class F> struct member_traits<F C::*> {
    using owner = C;
    using field = F;
};
template <auto M> using owner_of = typename member_traits<decltype(M)>::owner;
template <auto M> using field_of = typename member_traits<decltype(M)>::field;

template <class T> struct is_unique_ptr : std::false_type {};
template <class T> struct is_unique_ptr<std::unique_ptr<T>> : std::true_type {};

// ---- attributes -------------------------------------------------------------------------------

// Exact element or attribute name match. Names differ mostly in their first characters; an
// inline loop beats a library call here.
inline bool Same_Name(const char* a, const char* b)
{
    while (*a == *b) {
        if (*a == '\0') return true;
        ++a;
        ++b;
    }
    return false;
}

template <class T> struct Attribute {
    const char* name;
    bool (*apply)(T& obj, const char* value);  // false only for a failed strict conversion
};

// Whole-text integer conversion used by the few strict fields; false when not an integer.
inline bool Parse_Strict_Integer(const char* text, int32_t& out)
{
    auto v = Parse_Number(text);
    if (!v) return false;
    out = *v;
    return true;
}

// Every factory takes the owner class as an optional last argument, for tables of a derived class
// that name fields declared in its base.

// Text field: the value unchanged.
template <auto M, class T = owner_of<M>> constexpr Attribute<T> text(const char* name)
{
    return {name, [](T& o, const char* v) {
                o.*M = v;
                return true;
            }};
}

// Integer field by the number rule, truncated to the field's width.
template <auto M, int32_t ParseDefault = 0, class T = owner_of<M>> constexpr Attribute<T> number(const char* name)
{
    using F = field_of<M>;
    static_assert(std::is_integral_v<F> && !std::is_same_v<F, bool>);
    return {name, [](T& o, const char* v) {
                o.*M = static_cast<F>(static_cast<uint32_t>(Number_Rule(v, ParseDefault)));
                return true;
            }};
}

// Boolean field: true only for "true" in any case, blanks around allowed.
template <auto M, class T = owner_of<M>> constexpr Attribute<T> boolean(const char* name)
{
    static_assert(std::is_same_v<field_of<M>, bool>);
    return {name, [](T& o, const char* v) {
                // The two plain spellings, which nearly every file uses, are settled here.
                if (std::strcmp(v, "true") == 0) o.*M = true;
                else if (std::strcmp(v, "false") == 0) o.*M = false;
                else o.*M = Is_True_Text(v);
                return true;
            }};
}

// Integer field whose value must be an integer; anything else fails the reader.
template <auto M, class T = owner_of<M>> constexpr Attribute<T> strict_integer(const char* name)
{
    using F = field_of<M>;
    static_assert(std::is_integral_v<F> && !std::is_same_v<F, bool>);
    return {name, [](T& o, const char* v) {
                int32_t n = 0;
                if (!Parse_Strict_Integer(v, n)) return false;
                o.*M = static_cast<F>(static_cast<uint32_t>(n));
                return true;
            }};
}

// Decimal fraction by the float rule; anything else gives 0.
template <auto M, class T = owner_of<M>> constexpr Attribute<T> decimal(const char* name)
{
    using F = field_of<M>;
    static_assert(std::is_floating_point_v<F>);
    return {name, [](T& o, const char* v) {
                o.*M = static_cast<F>(Parse_Float(v).value_or(0.0));
                return true;
            }};
}

// ---- children ---------------------------------------------------------------------------------

enum class Need : uint8_t { Required, Optional, Flag, List };
enum class Outcome : uint8_t { Chained, Ignored };
inline constexpr Need Required = Need::Required;
inline constexpr Need Optional = Need::Optional;
inline constexpr Outcome Chained = Outcome::Chained;
inline constexpr Outcome Ignored = Outcome::Ignored;

template <class T> struct Child {
    const char* name;       // child element, or list item element
    const char* container;  // lists only: element holding the items (nullptr: the element itself)
    Need need;
    Outcome outcome;
    bool (*read)(T& obj, pugi::xml_node node);
};

// Child object read by its class's reader. The field is either an object created by the
// constructor or a std::unique_ptr created only when the element is present.
template <auto M, auto Reader, class T = owner_of<M>>
constexpr Child<T> child(const char* name, Need need, Outcome outcome)
{
    return {name, nullptr, need, outcome, [](T& o, pugi::xml_node n) -> bool {
                using F = field_of<M>;
                if constexpr (is_unique_ptr<F>::value) {
                    using C = typename F::element_type;
                    if (!(o.*M)) o.*M = std::make_unique<C>();
                    return ((*(o.*M)).*Reader)(n);
                } else {
                    return ((o.*M).*Reader)(n);
                }
            }};
}

// Attribute of a named child (the `TextId` of `Name`, the `Value` of `VendorName`). A child without
// the attribute is accepted and leaves the field unchanged.
template <auto M, class T> struct child_attribute_reader {
    template <const char* Attr> static bool read(T& o, pugi::xml_node n)
    {
        if (pugi::xml_attribute a = n.attribute(Attr)) o.*M = a.value();
        return true;
    }
};
inline constexpr char TextId[] = "TextId";
inline constexpr char Value[] = "Value";
template <auto M, const char* Attr = TextId, class T = owner_of<M>>
constexpr Child<T> child_attribute(const char* name, Need need = Optional)
{
    return {name, nullptr, need, Outcome::Chained, &child_attribute_reader<M, T>::template read<Attr>};
}

// Text content of a named child.
template <auto M, class T = owner_of<M>> constexpr Child<T> child_text(const char* name, Need need = Optional)
{
    return {name, nullptr, need, Outcome::Chained, [](T& o, pugi::xml_node n) {
                o.*M = n.text().get();
                return true;
            }};
}

// Presence flag: true exactly when the child exists.
template <auto M, class T = owner_of<M>> constexpr Child<T> flag(const char* name)
{
    static_assert(std::is_same_v<field_of<M>, bool>);
    return {name, nullptr, Need::Flag, Outcome::Chained, [](T& o, pugi::xml_node) {
                o.*M = true;
                return true;
            }};
}

// Bytes a list may reserve before its items have been read.
inline constexpr size_t List_Reserve_Budget = 64 * 1024;

// List item: a new Item is appended to the list field, read, and dropped again when it fails.
// The list holds Items by value, or std::unique_ptr of Item or of a base of Item (one list of
// several kinds in document order).
template <auto M, class Item, auto Reader, class T> bool read_list_item(T& o, pugi::xml_node n)
{
    auto& list = o.*M;
    using E = typename field_of<M>::value_type;
    if constexpr (is_unique_ptr<E>::value) {
        auto item = std::make_unique<Item>();
        if (!((*item).*Reader)(n)) return false;
        list.push_back(std::move(item));
        return true;
    } else {
        if (list.size() == list.capacity()) {
            // Room for the entries of this name still to come, counted ahead, so large items are
            // not moved again and again as the list grows. The count stops where the list would
            // double (or at a small budget for a new list): the siblings are only names so far,
            // and a flood of empty elements must not claim gigabytes for items never read.
            const size_t limit = std::max(List_Reserve_Budget / sizeof(E) + 1, list.size());
            size_t count = 0;
            const char* name = n.name();
            for (pugi::xml_node m = n; m && count < limit; m = m.next_sibling()) count += Same_Name(m.name(), name);
            list.reserve(list.size() + count);
        }
        list.emplace_back();
        if (!(list.back().*Reader)(n)) {
            list.pop_back();
            return false;
        }
        return true;
    }
}

template <class R> struct reader_class;
template <class C> struct reader_class<bool (C::*)(pugi::xml_node)> { using type = C; };
template <auto Reader> using class_of_reader = typename reader_class<decltype(Reader)>::type;

template <auto M, auto Reader, class T = owner_of<M>>
constexpr Child<T> list(const char* item, Outcome outcome = Chained)
{
    return {item, nullptr, Need::List, outcome, &read_list_item<M, class_of_reader<Reader>, Reader, T>};
}
// Items held in a named child container (`Assign` under `Assignments`); an absent container is fine.
template <auto M, auto Reader, class T = owner_of<M>>
constexpr Child<T> list_in(const char* container, const char* item, Outcome outcome = Chained)
{
    return {item, container, Need::List, outcome, &read_list_item<M, class_of_reader<Reader>, Reader, T>};
}

// Anything else: a custom reader for a named child.
template <class T>
constexpr Child<T> custom(const char* name, Need need, Outcome outcome, bool (*read)(T&, pugi::xml_node))
{
    return {name, nullptr, need, outcome, read};
}

template <class T> struct Schema {
    std::span<const Attribute<T>> attributes;
    std::span<const Child<T>> children;
};

// ---- the generic reader -----------------------------------------------------------------------

namespace detail {
inline bool same_name(const char* a, const char* b) { return Same_Name(a, b); }

inline bool same_container(const char* a, const char* b) { return a == b || (a && b && same_name(a, b)); }

// One walk over `parent`'s child elements for the list entries [first, last). False when an item
// failed and its list's result is chained.
template <class T>
bool walk_lists(T& obj, pugi::xml_node parent, const Child<T>* first, const Child<T>* last)
{
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        const char* name = n.name();  // empty for text and comment nodes
        for (const Child<T>* e = first; e != last; ++e) {
            if (!same_name(name, e->name)) continue;
            if (!e->read(obj, n)) return e->outcome == Outcome::Ignored;
            break;
        }
    }
    return true;
}
}  // namespace detail

inline pugi::xml_node First_Child(pugi::xml_node node, const char* name)
{
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling())
        if (detail::same_name(n.name(), name)) return n;  // text and comment nodes have no name
    return {};
}

inline constexpr size_t small_table = 3;

template <class T> bool Read_Attributes(T& obj, pugi::xml_node node, std::span<const Attribute<T>> table)
{
    // An attribute written twice gives its first copy, whichever way it is found: that is what
    // a lookup by name returns.
    bool ok = true;
    const size_t size = table.size();
    constexpr size_t max_walked = 64;  // bits in `taken`
    if (size <= small_table || size > max_walked) {
        // Few fields: let the parser look each one up (fewer calls into it than walking every
        // attribute ourselves).
        for (const Attribute<T>& entry : table)
            if (pugi::xml_attribute a = node.attribute(entry.name); a && !entry.apply(obj, a.value())) ok = false;
        return ok;
    }
    // Files write attributes mostly in the order of the tables, so each search starts just after
    // the previous match.
    uint64_t taken = 0;
    size_t next = 0;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        for (size_t tried = 0, k = next; tried < size; ++tried, k = (k + 1 == size ? 0 : k + 1)) {
            if (!detail::same_name(name, table[k].name)) continue;
            const uint64_t bit = uint64_t{1} << k;
            if (!(taken & bit)) {
                taken |= bit;
                if (!table[k].apply(obj, a.value())) ok = false;
            }
            next = k + 1 == size ? 0 : k + 1;
            break;
        }
    }
    return ok;
}

template <class T> bool Read_Element(T& obj, pugi::xml_node node, const Schema<T>& schema)
{
    if (!Read_Attributes(obj, node, schema.attributes)) return false;
    const Child<T>* begin = schema.children.data();
    const Child<T>* end = begin + schema.children.size();

    // The first child element of each named entry, found in one pass over the children.
    // (Even pugixml's handle constructor is a library call, so raw pointers and plain flags
    // track what was found.)
    constexpr size_t max_entries = 32;
    pugi::xml_node_struct* found[max_entries];
    bool pending[max_entries];
    const size_t entries = std::min<size_t>(schema.children.size(), max_entries);
    size_t missing = 0;
    for (size_t k = 0; k < entries; ++k) {
        pending[k] = begin[k].need != Need::List;
        missing += pending[k];
        found[k] = nullptr;
    }
    for (pugi::xml_node n = missing ? node.first_child() : pugi::xml_node(); n && missing; n = n.next_sibling()) {
        const char* name = n.name();  // empty for text nodes
        for (size_t k = 0; k < entries; ++k)
            if (pending[k] && detail::same_name(name, begin[k].name)) {  // (no break: two entries may share a name)
                found[k] = n.internal_object();
                pending[k] = false;
                --missing;
            }
    }

    for (const Child<T>* e = begin; e != end;) {
        if (e->need == Need::List) {
            const Child<T>* last = e + 1;
            while (last != end && last->need == Need::List && detail::same_container(last->container, e->container))
                ++last;
            pugi::xml_node parent = e->container ? First_Child(node, e->container) : node;
            if (parent && !detail::walk_lists(obj, parent, e, last)) return false;
            e = last;
            continue;
        }
        const size_t k = static_cast<size_t>(e - begin);
        pugi::xml_node n = k < max_entries ? pugi::xml_node(found[k]) : First_Child(node, e->name);
        if (!n) {
            if (e->need == Need::Required) return false;
        } else if (!e->read(obj, n) && e->outcome == Outcome::Chained) {
            return false;
        }
        ++e;
    }
    return true;
}

}  // namespace gsdml
