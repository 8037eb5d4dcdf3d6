/*
 * Keeps a registry of entity kinds, which static initialisers fill through RegisterEntityKind.
 * Lookups by drawing class or by DXF type name use an index built on the first lookup. Only kinds
 * with a writer whose class name resolves are indexed by class, and only kinds with a reader are
 * indexed by type.
 */
#include "entities/EntityKinds.h"

#include <map>
#include <string>
#include <unordered_map>

#include "drawing/RxClass.h"
#include "framework/TextEncoding.h"

namespace dxf::detail
{
namespace
{
std::vector<EntityKind>& Kinds()
{
    static std::vector<EntityKind> registered;
    return registered;
}

struct Lookup
{
    std::unordered_map<const OdRxClass*, const EntityKind*> byClass;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, const EntityKind*, std::less<>> byType;
};

// Built once all kinds have registered, which static initialisation has done before any call.
const Lookup& KindLookup()
{
    static const Lookup table = []
    {
        Lookup built;
        // emplace keeps the first kind seen for a class or type name, so a later duplicate is
        // silently ignored.
        for (const EntityKind& kind : Kinds())
        {
            if (kind.write)
                if (const OdRxClass* rxClass = odrxFindClass(kind.className))
                    built.byClass.emplace(rxClass, &kind);
            if (kind.read)
                built.byType.emplace(kind.dxfType, &kind);
        }
        return built;
    }();
    return table;
}
} // namespace

bool RegisterEntityKind(const EntityKind& kind)
{
    Kinds().push_back(kind);
    return true;
}

const EntityKind* KindForClass(const OdRxClass* rxClass)
{
    const auto& byClass = KindLookup().byClass;
    auto found = byClass.find(rxClass);
    return found == byClass.end() ? nullptr : found->second;
}

const EntityKind* KindForDxfType(std::string_view type)
{
    const auto& byType = KindLookup().byType;
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}
std::string ClassName(const OdRxObject& object)
{
    return framework::ToUtf8(object.isA()->name().str());
}
} // namespace dxf::detail
