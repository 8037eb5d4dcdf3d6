#pragma once
// An object with static storage: references are not counted and it is never deleted.
#include <utility>

template <class T> class OdStaticRxObject : public T
{
public:
    template <class... Args> OdStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...) {}
    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }
};
