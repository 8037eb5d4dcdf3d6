/*
 * Holds counted references to run-time objects. OdRxObjectPtr and OdSmartPtr<T> each own one
 * reference through the pointer kept in OdBaseObjectPtr: constructors add it, except the
 * kOdRxObjAttach forms, which take over a reference the caller already holds; destructors and
 * release drop it; moves hand it over and leave the source null. Conversions between pointer
 * classes go through OdBaseObjectPtr, and OdSmartPtr tests the class with queryX. Dereferencing a
 * null pointer raises eNullObjectPointer instead of reaching memory.
 */
#pragma once
// Counted references to run-time objects. Converting a smart pointer to another class tests
// the object's class and raises OdError_NotThatKindOfClass when it does not fit.
#include <cstddef>

#include "drawing/OdError.h"
#include "drawing/RxClass.h"
#include "drawing/RxObject.h"

class OdBaseObjectPtr
{
public:
    OdRxObject* get() const { return m_pObject; }
    bool isNull() const { return m_pObject == nullptr; }

protected:
    OdBaseObjectPtr() = default;
    explicit OdBaseObjectPtr(OdRxObject* object) : m_pObject(object) {}
    // Counting changes the object, so constness is cast away; get then gives non-const access
    // whatever the pointer was built from.
    static OdRxObject* mutableObject(const OdRxObject* object) { return const_cast<OdRxObject*>(object); }

    OdRxObject* m_pObject = nullptr;
};

class OdRxObjectPtr : public OdBaseObjectPtr
{
public:
    OdRxObjectPtr() = default;
    OdRxObjectPtr(std::nullptr_t) {}
    OdRxObjectPtr(const OdRxObject* object) : OdBaseObjectPtr(mutableObject(object)) { addRefObject(); }
    // The count is left as it is: the caller's reference becomes this pointer's.
    OdRxObjectPtr(const OdRxObject* object, OdRxObjMod) : OdBaseObjectPtr(mutableObject(object)) {}
    OdRxObjectPtr(const OdRxObjectPtr& other) : OdBaseObjectPtr(other.m_pObject) { addRefObject(); }
    OdRxObjectPtr(OdRxObjectPtr&& other) noexcept : OdBaseObjectPtr(other.m_pObject)
    {
        other.m_pObject = nullptr;
    }
    // Any pointer class converts here untested, since every object derives from OdRxObject.
    OdRxObjectPtr(const OdBaseObjectPtr& other) : OdBaseObjectPtr(other.get()) { addRefObject(); }
    ~OdRxObjectPtr() { release(); }

    OdRxObjectPtr& operator=(const OdRxObjectPtr& other)
    {
        assign(other.m_pObject);
        return *this;
    }
    OdRxObjectPtr& operator=(OdRxObjectPtr&& other) noexcept
    {
        if (this != &other)
        {
            release();
            m_pObject = other.m_pObject;
            other.m_pObject = nullptr;
        }
        return *this;
    }
    OdRxObjectPtr& operator=(const OdBaseObjectPtr& other)
    {
        assign(other.get());
        return *this;
    }
    OdRxObjectPtr& operator=(const OdRxObject* object)
    {
        assign(mutableObject(object));
        return *this;
    }
    OdRxObjectPtr& operator=(std::nullptr_t)
    {
        release();
        return *this;
    }

    // The member is cleared before the object is released, so any code run by the object's
    // deletion finds this pointer already null.
    void release()
    {
        if (m_pObject)
        {
            OdRxObject* object = m_pObject;
            m_pObject = nullptr;
            object->release();
        }
    }
    // Gives up the reference without releasing it.
    OdRxObject* detach()
    {
        OdRxObject* object = m_pObject;
        m_pObject = nullptr;
        return object;
    }
    void attach(OdRxObject* object)
    {
        release();
        m_pObject = object;
    }

    // The null check makes operator* and operator-> raise instead of dereferencing null.
    OdRxObject* operator->() const
    {
        if (!m_pObject)
            throw OdError(eNullObjectPointer);
        return m_pObject;
    }
    OdRxObject& operator*() const { return *operator->(); }
    operator OdRxObject*() const { return m_pObject; }

private:
    void addRefObject()
    {
        if (m_pObject)
            m_pObject->addRef();
    }
    // The new object gets its reference before the old one is dropped: assigning the object
    // already held at count 1 goes 1 → 2 → 1, where the other order would go 1 → 0, delete it, and
    // keep a dangling pointer.
    void assign(OdRxObject* object)
    {
        if (object)
            object->addRef();
        release();
        m_pObject = object;
    }
};

template <class T> class OdSmartPtr : public OdBaseObjectPtr
{
public:
    OdSmartPtr() = default;
    OdSmartPtr(std::nullptr_t) {}
    OdSmartPtr(const T* object) : OdBaseObjectPtr(mutableObject(object)) { addRefObject(); }
    OdSmartPtr(const T* object, OdRxObjMod) : OdBaseObjectPtr(mutableObject(object)) {}
    // From an object of any class: the class is tested.
    OdSmartPtr(const OdRxObject* object) { queryFrom(object); }
    // On success queryX's result carries a reference of its own, so the one handed over is
    // released and the count ends where it began.
    OdSmartPtr(OdRxObject* object, OdRxObjMod)
    {
        queryFrom(object);
        if (object)
            object->release();
    }
    OdSmartPtr(const OdSmartPtr& other) : OdBaseObjectPtr(other.m_pObject) { addRefObject(); }
    OdSmartPtr(OdSmartPtr&& other) noexcept : OdBaseObjectPtr(other.m_pObject) { other.m_pObject = nullptr; }
    // A null source gives a null pointer; an object of another class raises before anything is
    // held.
    OdSmartPtr(const OdBaseObjectPtr& other) { queryFrom(other.get()); }
    ~OdSmartPtr() { release(); }

    OdSmartPtr& operator=(const OdSmartPtr& other)
    {
        assign(other.m_pObject);
        return *this;
    }
    OdSmartPtr& operator=(OdSmartPtr&& other) noexcept
    {
        if (this != &other)
        {
            release();
            m_pObject = other.m_pObject;
            other.m_pObject = nullptr;
        }
        return *this;
    }
    OdSmartPtr& operator=(const OdBaseObjectPtr& other)
    {
        // The class is tested into a temporary first, so a failed test raises while this pointer
        // still holds its old object.
        OdSmartPtr tested(other);
        return *this = static_cast<OdSmartPtr&&>(tested);
    }
    OdSmartPtr& operator=(const T* object)
    {
        assign(mutableObject(object));
        return *this;
    }
    OdSmartPtr& operator=(std::nullptr_t)
    {
        release();
        return *this;
    }

    // The cast holds because m_pObject is only set from a T* or after queryFrom's class test.
    T* get() const { return static_cast<T*>(m_pObject); }
    T* operator->() const
    {
        if (!m_pObject)
            throw OdError(eNullObjectPointer);
        return get();
    }
    T& operator*() const { return *operator->(); }
    operator T*() const { return get(); }

    void release()
    {
        if (m_pObject)
        {
            OdRxObject* object = m_pObject;
            m_pObject = nullptr;
            object->release();
        }
    }
    // Gives up the reference without releasing it.
    T* detach()
    {
        T* object = get();
        m_pObject = nullptr;
        return object;
    }
    void attach(const T* object)
    {
        release();
        m_pObject = mutableObject(object);
    }

private:
    void addRefObject()
    {
        if (m_pObject)
            m_pObject->addRef();
    }
    void assign(OdRxObject* object)
    {
        if (object)
            object->addRef();
        release();
        m_pObject = object;
    }
    // queryX returns the object with one reference already added, so no addRefObject follows.
    // m_pObject is set only on success, so a throwing constructor holds nothing to release.
    void queryFrom(const OdRxObject* object)
    {
        if (!object)
            return;
        OdRxObject* found = object->queryX(T::desc());
        if (!found)
            throw OdError_NotThatKindOfClass(object->isA(), T::desc());
        m_pObject = found;
    }
};
