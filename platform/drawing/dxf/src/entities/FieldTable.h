#pragma once
// Entities that are a flat list of values declare them as a table, one field per group code,
// in the order the file holds them. The same table writes and reads the entity, so the two
// directions cannot drift apart.
//
//   const FieldTable<OdDbLine> kLine{"LINE", {
//       F::subclass("AcDbLine"),
//       F::optionalReal<&OdDbLine::thickness, &OdDbLine::setThickness>(39, 0.0),
//       F::worldPoint<&OdDbLine::startPoint, &OdDbLine::setStartPoint>(10),
//       ...}};
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "drawing/GeScale3d.h"
#include "drawing/OdError.h"
#include "entities/Angles.h"
#include "entities/EntityKinds.h"
#include "entities/Ocs.h"
#include "tags/TextCodec.h"

namespace dxf::detail
{
template <class E> struct Field
{
    int code;
    // The subclass name of a marker, the fixed text of a constant.
    const char* name;
    // For optional fields: the value that is not written.
    double skipped;
    void (*write)(const Field& field, const E& entity, EntityWriter& out, const Ocs& ocs);
    // Null for fields that are only written; a field missing from the record leaves the
    // entity's own value.
    void (*read)(const Field& field, E& entity, const EntityRecord& record, ReadContext& in, const Ocs& ocs);
    // For choices: the values the drawing knows.
    long long low = 0;
    long long high = 0;
};

template <class E> class FieldTable
{
public:
    using NormalOf = OdGeVector3d (*)(const E&);

    // normalOf gives the extrusion direction of entities in object coordinates (null for those
    // in world coordinates only).
    FieldTable(const char* dxfType, std::initializer_list<Field<E>> fields, NormalOf normalOf = nullptr)
        : m_dxfType(dxfType), m_fields(fields), m_normalOf(normalOf)
    {
    }

    const char* dxfType() const { return m_dxfType; }

    void write(const E& entity, EntityWriter& out) const
    {
        const Ocs ocs(m_normalOf ? m_normalOf(entity) : OdGeVector3d::kZAxis);
        for (const Field<E>& field : m_fields)
            field.write(field, entity, out, ocs);
    }

    void read(E& entity, const EntityRecord& record, ReadContext& in) const
    {
        const Ocs ocs(m_normalOf ? record.extrusion() : OdGeVector3d::kZAxis);
        for (const Field<E>& field : m_fields)
            if (field.read)
                field.read(field, entity, record, in, ocs);
    }

private:
    const char* m_dxfType;
    std::vector<Field<E>> m_fields;
    NormalOf m_normalOf;
};

// False for the null setter of a field that is only written.
template <auto Set> constexpr bool kReads = !std::is_same_v<decltype(Set), std::nullptr_t>;

// The argument type of a one-argument setter.
template <class M> struct SetterArg;
template <class C, class R, class A> struct SetterArg<R (C::*)(A)>
{
    using type = std::decay_t<A>;
};

template <class E> struct Fields
{
    using F = Field<E>;

    static F subclass(const char* name)
    {
        return F{100, name, 0.0,
                 [](const F& f, const E&, EntityWriter& out, const Ocs&) { out.subclass(f.name); }, nullptr};
    }

    // A value the drawing does not hold, written as the format asks.
    static F constant(int code, long long value)
    {
        return F{code, nullptr, static_cast<double>(value),
                 [](const F& f, const E&, EntityWriter& out, const Ocs&)
                 { out.sink().integer(f.code, static_cast<long long>(f.skipped)); },
                 nullptr};
    }

    template <auto Get, auto Set> static F real(int code)
    {
        return F{code, nullptr, 0.0,
                 [](const F& f, const E& e, EntityWriter& out, const Ocs&)
                 { out.sink().real(f.code, (e.*Get)()); },
                 readReal<Set>()};
    }

    template <auto Get, auto Set> static F optionalReal(int code, double skipped)
    {
        return F{code, nullptr, skipped,
                 [](const F& f, const E& e, EntityWriter& out, const Ocs&)
                 {
                     const double value = (e.*Get)();
                     if (value != f.skipped)
                         out.sink().real(f.code, value);
                 },
                 readReal<Set>()};
    }

    template <auto Get, auto Set> static F angle(int code)
    {
        return F{code, nullptr, 0.0,
                 [](const F& f, const E& e, EntityWriter& out, const Ocs&) { out.angle(f.code, (e.*Get)()); },
                 reader<Set>(
                     [](const F& f, E& e, const EntityRecord& r, ReadContext&, const Ocs&)
                     {
                         if constexpr (kReads<Set>)
                             if (const Tag* tag = r.find(f.code))
                                 (e.*Set)(RadiansFromFile(RealOf(*tag)));
                     })};
    }

    // One of the values low to high (an enumeration of the drawing). A value beyond them is
    // passed over with a warning: the entity keeps its default.
    template <auto Get, auto Set> static F choice(int code, long long low, long long high)
    {
        F field{code, nullptr, 0.0,
                [](const F& f, const E& e, EntityWriter& out, const Ocs&)
                { out.sink().integer(f.code, static_cast<long long>((e.*Get)())); },
                reader<Set>(
                    [](const F& f, E& e, const EntityRecord& r, ReadContext& in, const Ocs&)
                    {
                        if constexpr (kReads<Set>)
                            if (const Tag* tag = r.find(f.code))
                            {
                                const long long value = IntegerOf(*tag);
                                if (value < f.low || value > f.high)
                                    in.warn(tag->line,
                                            OdString().format(L"value %d of group code %d is not known here",
                                                              static_cast<int>(value), f.code));
                                else
                                    (e.*Set)(static_cast<typename SetterArg<decltype(Set)>::type>(value));
                            }
                    })};
        field.low = low;
        field.high = high;
        return field;
    }

    template <auto Get, auto Set> static F worldPoint(int code)
    {
        return F{code, nullptr, 0.0,
                 [](const F& f, const E& e, EntityWriter& out, const Ocs&) { out.point(f.code, (e.*Get)()); },
                 reader<Set>(
                     [](const F& f, E& e, const EntityRecord& r, ReadContext&, const Ocs&)
                     {
                         if constexpr (kReads<Set>)
                             if (r.has(f.code))
                                 (e.*Set)(r.point(f.code));
                     })};
    }

    template <auto Get, auto Set> static F ocsPoint(int code)
    {
        return F{code, nullptr, 0.0,
                 [](const F& f, const E& e, EntityWriter& out, const Ocs& ocs)
                 { out.point(f.code, ocs.toOcs((e.*Get)())); },
                 reader<Set>(
                     [](const F& f, E& e, const EntityRecord& r, ReadContext&, const Ocs& ocs)
                     {
                         if constexpr (kReads<Set>)
                             if (r.has(f.code))
                                 (e.*Set)(ocs.toWorld(r.point(f.code)));
                     })};
    }

    template <auto Get, auto Set> static F vector(int code)
    {
        return F{code, nullptr, 0.0,
                 [](const F& f, const E& e, EntityWriter& out, const Ocs&)
                 { out.vector(f.code, (e.*Get)()); },
                 reader<Set>(
                     [](const F& f, E& e, const EntityRecord& r, ReadContext&, const Ocs&)
                     {
                         if constexpr (kReads<Set>)
                             if (r.has(f.code))
                             {
                                 const OdGePoint3d p = r.point(f.code);
                                 (e.*Set)(OdGeVector3d(p.x, p.y, p.z));
                             }
                     })};
    }

    // The extrusion direction (210), left out for the world z axis.
    template <auto Get, auto Set> static F extrusion()
    {
        return F{210, nullptr, 0.0,
                 [](const F&, const E& e, EntityWriter& out, const Ocs&) { out.extrusion((e.*Get)()); },
                 reader<Set>(
                     [](const F&, E& e, const EntityRecord& r, ReadContext&, const Ocs&)
                     {
                         if constexpr (kReads<Set>)
                             if (r.has(210))
                                 (e.*Set)(r.extrusion());
                     })};
    }

    template <auto Get, auto Set> static F text(int code)
    {
        return F{code, nullptr, 0.0,
                 [](const F& f, const E& e, EntityWriter& out, const Ocs&) { out.text(f.code, (e.*Get)()); },
                 reader<Set>(
                     [](const F& f, E& e, const EntityRecord& r, ReadContext& in, const Ocs&)
                     {
                         if constexpr (kReads<Set>)
                             if (const Tag* tag = r.find(f.code))
                                 (e.*Set)(in.text(tag->value));
                     })};
    }

    // A text of any length: pieces of 250 characters at group 3, the last piece at group 1.
    template <auto Get, auto Set> static F longText()
    {
        return F{1, nullptr, 0.0,
                 [](const F&, const E& e, EntityWriter& out, const Ocs&)
                 {
                     constexpr std::size_t kPiece = 250;
                     const std::string encoded = out.encode((e.*Get)().str());
                     std::size_t start = 0;
                     while (encoded.size() - start > kPiece)
                     {
                         // A piece ends between characters: UTF-8 continuation bytes stay with
                         // their lead byte.
                         std::size_t piece = kPiece;
                         while (piece > 1 &&
                                (static_cast<unsigned char>(encoded[start + piece]) & 0xC0) == 0x80)
                             --piece;
                         out.sink().text(3, std::string_view(encoded).substr(start, piece));
                         start += piece;
                     }
                     out.sink().text(1, std::string_view(encoded).substr(start));
                 },
                 reader<Set>(
                     [](const F&, E& e, const EntityRecord& r, ReadContext& in, const Ocs&)
                     {
                         if constexpr (kReads<Set>)
                         {
                             // The pieces are joined before escapes are read: an escape may span two.
                             std::string joined;
                             const Tag* last = nullptr;
                             for (const Tag& tag : r.tags)
                             {
                                 if (tag.code == 3)
                                     joined.append(tag.value);
                                 else if (tag.code == 1 && !last)
                                     last = &tag;
                             }
                             if (last)
                                 joined.append(last->value);
                             if (last || !joined.empty())
                                 (e.*Set)(in.text(joined));
                         }
                     })};
    }

    // A text style by its name (group 7).
    template <auto Get, auto Set> static F textStyle()
    {
        return F{7, nullptr, 0.0,
                 [](const F& f, const E& e, EntityWriter& out, const Ocs&)
                 {
                     const OdDbObjectId id = (e.*Get)();
                     if (!id.isNull() && !id.isErased())
                         out.sink().text(f.code, out.recordName(id));
                 },
                 reader<Set>(
                     [](const F& f, E& e, const EntityRecord& r, ReadContext& in, const Ocs&)
                     {
                         if constexpr (kReads<Set>)
                             if (const Tag* tag = r.find(f.code))
                             {
                                 const OdDbObjectId id = in.textStyleId(tag->value);
                                 if (!id.isNull())
                                     (e.*Set)(id);
                             }
                     })};
    }

    // The name of the symbol table record an id names; read by the kind itself. An entity whose
    // record is gone cannot be written.
    template <auto Get> static F recordName(int code)
    {
        return F{code, nullptr, 0.0,
                 [](const F& f, const E& e, EntityWriter& out, const Ocs&)
                 {
                     const OdDbObjectId id = (e.*Get)();
                     if (id.isNull() || id.isErased())
                         throw OdError(eWasErased, L"it names a record that is erased or missing");
                     out.sink().text(f.code, out.recordName(id));
                 },
                 nullptr};
    }

    // Scale factors at 41, 42 and 43, each left out when it is 1.
    template <auto Get, auto Set> static F scale()
    {
        return F{41, nullptr, 1.0,
                 [](const F&, const E& e, EntityWriter& out, const Ocs&)
                 {
                     const OdGeScale3d s = (e.*Get)();
                     if (s.sx != 1.0)
                         out.sink().real(41, s.sx);
                     if (s.sy != 1.0)
                         out.sink().real(42, s.sy);
                     if (s.sz != 1.0)
                         out.sink().real(43, s.sz);
                 },
                 reader<Set>(
                     [](const F&, E& e, const EntityRecord& r, ReadContext&, const Ocs&)
                     {
                         if constexpr (kReads<Set>)
                             (e.*Set)(OdGeScale3d(r.real(41, 1.0), r.real(42, 1.0), r.real(43, 1.0)));
                     })};
    }

private:
    using Reader = void (*)(const F&, E&, const EntityRecord&, ReadContext&, const Ocs&);

    // Fields whose setter is null are written only.
    template <auto Set> static Reader reader(Reader read)
    {
        if constexpr (kReads<Set>)
            return read;
        else
            return nullptr;
    }

    template <auto Set> static Reader readReal()
    {
        return reader<Set>(
            [](const F& f, E& e, const EntityRecord& r, ReadContext&, const Ocs&)
            {
                if constexpr (kReads<Set>)
                    if (const Tag* tag = r.find(f.code))
                        (e.*Set)(RealOf(*tag));
            });
    }
};
// Write and read functions of an entity kind that its table describes completely.
template <class E, const FieldTable<E>& (*Table)()>
void WriteByTable(const OdDbEntity& entity, EntityWriter& out)
{
    const E& typed = static_cast<const E&>(entity);
    out.beginEntity(Table().dxfType(), typed);
    Table().write(typed, out);
}

template <class E, const FieldTable<E>& (*Table)()>
OdDbEntityPtr ReadByTable(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    OdSmartPtr<E> entity = E::createObject();
    in.applyProperties(*entity, record);
    Table().read(*entity, record, in);
    return OdDbEntityPtr(entity);
}
} // namespace dxf::detail
